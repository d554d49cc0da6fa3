#pragma once
// A plain blocking loopback client for tests, built on the game's own wire code.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wire/frame_parser.hpp"

namespace relaytest {

using namespace std::chrono_literals;

class RelayClient {
public:
    // `from` binds the client to a loopback address of its own (127.0.0.2 and so on).
    explicit RelayClient(unsigned short port, const char* from = nullptr);
    ~RelayClient();
    RelayClient(const RelayClient&) = delete;
    RelayClient& operator=(const RelayClient&) = delete;

    bool connected() const { return fd_ >= 0; }

    void subscribe(std::string_view channel, std::string_view id);
    void send(std::string_view text);
    bool sendRaw(std::string_view bytes);

    // The next message body, or nothing when none came in time or the relay closed the stream.
    // Round-trip tokens of other clients' drain() are skipped.
    std::optional<std::string> receive(std::chrono::milliseconds timeout = 3s);
    std::optional<std::string> receiveAny(std::chrono::milliseconds timeout);

    // Makes a round trip through the relay on the current channel and returns every message that
    // arrived before it. Whatever the relay had queued for this client before the round trip
    // started comes first, so a message missing here was never sent to it.
    std::vector<std::string> drain();

    // True when the relay closes the connection within the time (data before the close is read
    // and discarded).
    bool waitClosed(std::chrono::milliseconds timeout = 3s);

    // Stops reading: the kernel buffers fill and the relay sees a slow consumer.
    int fd() const { return fd_; }

    const std::string& channel() const { return channel_; }
    const std::string& id() const { return id_; }

private:
    bool readSome(std::chrono::milliseconds timeout);

    int fd_ = -1;
    bool eof_ = false;
    wire::FrameParser parser_;
    std::string channel_, id_;
    int syncCount_ = 0;
};

}  // namespace relaytest
