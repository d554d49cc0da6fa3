#pragma once
// A TCP connection for the relay: connect and write with time-outs, reads that never wait, and
// no-delay on so small frames go out at once. Errors come back by value.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tcp/utf8_decoder.hpp"

namespace platform {

struct TcpRead {
    std::string data;     // bytes, or text for readText()
    bool closed = false;  // the peer closed the connection (or it broke)
    std::string error;    // empty unless the read failed
};

class TcpClient {
public:
    TcpClient() = default;
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Replaces any earlier connection. Returns an error text, or nothing once connected.
    std::optional<std::string> connect(const std::string& host, int port, std::chrono::milliseconds timeout);
    // Writes everything or reports why not; never waits longer than the time-out. A write that
    // broke off after some of its bytes closes the connection.
    std::optional<std::string> write(std::string_view bytes, std::chrono::milliseconds timeout);
    // What has arrived, up to maxBytes; empty when nothing has. Never waits.
    TcpRead read(std::size_t maxBytes = 2048);
    // As read(), decoded as UTF-8 with a character split across reads kept for the next one.
    TcpRead readText(std::size_t maxBytes = 2048);
    bool dataAvailable() const;

    // Drops the connection at once. Bytes the peer sent that were never read make the kernel
    // answer with a reset, and the peer may then lose what this side wrote last.
    void close();
    // Closes so that everything written reaches the peer: shuts the write side, then reads and
    // drops what still arrives until the peer closes too or the time-out passes.
    void closeAfterPeer(std::chrono::milliseconds timeout);
    bool connected() const { return fd_ >= 0; }
    bool noDelay() const;

private:
    void drop();  // closes the socket but keeps what the decoder holds

    int fd_ = -1;
    Utf8Decoder decoder_;
};

}  // namespace platform
