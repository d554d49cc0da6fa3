#pragma once
// The two wire protocols the load driver speaks: the relay's frames, and Redis RESP3 with
// SUBSCRIBE and PUBLISH on the same connection. Both give the same fan-out: a message to a room
// reaches both members, the sender included.

#include <memory>
#include <string>
#include <string_view>

namespace relayload {

class Decoder {
public:
    virtual ~Decoder() = default;
    virtual void feed(std::string_view bytes) = 0;
    // The next delivered message text; false when more bytes are needed.
    virtual bool next(std::string_view& text) = 0;
};

class Protocol {
public:
    virtual ~Protocol() = default;
    virtual const char* name() const = 0;
    virtual std::string join(const std::string& room, const std::string& id) const = 0;
    virtual void appendPublish(std::string& out, const std::string& room, std::string_view text) const = 0;
    virtual std::unique_ptr<Decoder> decoder() const = 0;
};

std::unique_ptr<Protocol> relayProtocol();
std::unique_ptr<Protocol> redisProtocol();

}  // namespace relayload
