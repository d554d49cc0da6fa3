#pragma once
// A loopback TCP listener that plays the relay byte for byte: it writes exactly what a test gives
// and reads back what the client wrote, so the receive step's cutting can be checked piece by piece.

#include <chrono>
#include <string>

namespace nettest {

class FakePeer {
public:
    FakePeer();
    ~FakePeer();
    FakePeer(const FakePeer&) = delete;
    FakePeer& operator=(const FakePeer&) = delete;

    unsigned short port() const { return port_; }
    // Takes the client's pending connection.
    bool accept(std::chrono::milliseconds timeout = std::chrono::seconds(3));
    bool write(const std::string& bytes);
    // Everything the client wrote until `text` has arrived (or the time ran out).
    std::string readUntil(const std::string& text,
                          std::chrono::milliseconds timeout = std::chrono::seconds(3));
    // Whatever arrives within the time.
    std::string readFor(std::chrono::milliseconds time);
    void closeConnection();
    // Closes with a reset, so the client's next write fails at once.
    void resetConnection();

private:
    int listen_ = -1;
    int conn_ = -1;
    unsigned short port_ = 0;
    std::string received_;
};

}  // namespace nettest
