#include "tests/server/relay/relay_client.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/wire/frames.hpp"

namespace relaytest {

namespace {

wire::ParserLimits clientLimits() {
    wire::ParserLimits limits;
    limits.subscribeFrames = false;
    limits.maxFrame = 1 << 20;
    limits.maxBuffered = 64 << 20;
    return limits;
}

}  // namespace

RelayClient::RelayClient(unsigned short port, const char* from) : parser_(clientLimits()) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    if (from != nullptr) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &local.sin_addr);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

RelayClient::~RelayClient() {
    if (fd_ >= 0) ::close(fd_);
}

bool RelayClient::sendRaw(std::string_view bytes) {
    // send may accept only part of the bytes, so the rest is sent again until none is left.
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void RelayClient::subscribe(std::string_view channel, std::string_view id) {
    channel_ = channel;
    id_ = id;
    sendRaw(wire::encodeSubscribe(channel, id));
}

void RelayClient::send(std::string_view text) {
    sendRaw(wire::encodeMessage(text));
}

bool RelayClient::readSome(std::chrono::milliseconds timeout) {
    if (eof_) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return false;
    char buf[65536];
    const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n <= 0) {
        eof_ = true;
        return false;
    }
    parser_.feed(std::string_view(buf, static_cast<std::size_t>(n)));
    return true;
}

std::optional<std::string> RelayClient::receiveAny(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // One read can bring several frames, so buffered ones are used up before waiting on the
        // socket.
        if (auto frame = parser_.next()) return std::string(frame->body);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !readSome(left)) {
            if (auto frame = parser_.next()) return std::string(frame->body);
            if (eof_ || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        }
    }
}

std::optional<std::string> RelayClient::receive(std::chrono::milliseconds timeout) {
    // The deadline is fixed once, so skipped tokens do not lengthen the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto m = receiveAny(std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now()));
        if (!m || m->rfind("sync#", 0) != 0) return m;
    }
}

std::vector<std::string> RelayClient::drain() {
    std::vector<std::string> got;
    std::string token;
    // On this channel the relay answers BR with a line starting "BR|", which marks the end of the
    // round trip. Elsewhere the client's own token comes back, since a sender also gets its
    // messages.
    if (channel_ == "Tvorka") {
        send("BR");
    } else {
        // The ID and counter make the token unique: ana's second drain waits for "sync#ana#2" and
        // is not ended by "sync#ana#1" or bo's token.
        token = "sync#" + id_ + "#" + std::to_string(++syncCount_);
        send(token);
    }
    while (auto m = receiveAny(3s)) {
        if (token.empty() ? m->rfind("BR|", 0) == 0 : *m == token) return got;
        if (m->rfind("sync#", 0) == 0) continue;
        got.push_back(*m);
    }
    // Makes a failed round trip differ from an empty result, so a test expecting no messages still
    // fails.
    got.push_back("<no round trip>");
    return got;
}

bool RelayClient::waitClosed(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!eof_) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        readSome(left);
        // Frames are thrown away as they come, so they do not pile up in the parser.
        while (parser_.next()) {
        }
    }
    return true;
}

}  // namespace relaytest
