#include "platform/tcp/tcp_client.hpp"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left, never negative, because poll() takes a negative time-out as wait for ever.
// Fractions are cut off, so 0.6 ms left already counts as 0.
int remainingMs(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

std::string errnoText(const char* what, int err) {
    return std::string(what) + ": " + std::strerror(err);
}

// One non-blocking connect to one address, waited for until the deadline.
std::optional<std::string> connectOne(int fd, const addrinfo* ai, Clock::time_point deadline) {
    if (::connect(fd, ai->ai_addr, ai->ai_addrlen) == 0) return std::nullopt;
    if (errno != EINPROGRESS) return errnoText("connect failed", errno);
    pollfd p{fd, POLLOUT, 0};
    while (true) {
        // Recomputed on each pass, so a signal that interrupts poll() does not restart the full
        // wait.
        int rc = ::poll(&p, 1, remainingMs(deadline));
        if (rc > 0) break;
        if (rc == 0) return std::string("connect timed out");
        if (errno != EINTR) return errnoText("connect failed", errno);
    }
    // Writable only means the attempt has ended, for better or worse; SO_ERROR tells which.
    int err = 0;
    socklen_t len = sizeof err;
    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
    if (err != 0) return errnoText("connect failed", err);
    return std::nullopt;
}

}  // namespace

TcpClient::~TcpClient() {
    close();
}

void TcpClient::close() {
    drop();
    // Bytes of a half-received character must not be joined to the first text of a later
    // connection.
    decoder_.reset();
}

void TcpClient::closeAfterPeer(std::chrono::milliseconds timeout) {
    if (fd_ >= 0 && ::shutdown(fd_, SHUT_WR) == 0) {
        const auto deadline = Clock::now() + timeout;
        char sink[4096];
        while (true) {
            const ssize_t n = ::recv(fd_, sink, sizeof sink, MSG_DONTWAIT);
            if (n > 0) continue;
            if (n == 0) break;  // the peer has read our end and closed its own
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) break;
            const int left = remainingMs(deadline);
            if (left == 0) break;
            pollfd p{fd_, POLLIN, 0};
            ::poll(&p, 1, left);
        }
    }
    close();
}

void TcpClient::drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::optional<std::string> TcpClient::connect(const std::string& host, int port,
                                              std::chrono::milliseconds timeout) {
    close();
    if (port <= 0 || port > 65535) return "invalid port " + std::to_string(port);
    // Fixed before the lookup, so time spent resolving is taken off what the addresses share: with
    // 3000 ms and a lookup of 1000 ms, 2000 ms remain for all of them together.
    auto deadline = Clock::now() + timeout;

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (rc != 0) return "cannot resolve " + host + ": " + gai_strerror(rc);

    std::string lastError = "no address for " + host;
    for (addrinfo* ai = found; ai; ai = ai->ai_next) {
        int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
        if (fd < 0) {
            lastError = errnoText("socket failed", errno);
            continue;
        }
        if (auto err = connectOne(fd, ai, deadline)) {
            lastError = *err;
            ::close(fd);
            if (remainingMs(deadline) == 0) break;
            continue;
        }
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        fd_ = fd;
        break;
    }
    ::freeaddrinfo(found);
    if (fd_ < 0) return lastError;
    return std::nullopt;
}

std::optional<std::string> TcpClient::write(std::string_view bytes, std::chrono::milliseconds timeout) {
    if (fd_ < 0) return std::string("not connected");
    auto deadline = Clock::now() + timeout;
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The deadline is looked at only when the socket takes no more, so bytes that fit at
            // once go out even with a zero time-out. If nothing was sent the connection stays open
            // and the caller may try again.
            int left = remainingMs(deadline);
            if (left == 0) {
                // Part of a frame is on the wire: the connection goes, so the peer never reads the
                // half frame run together with a later whole one.
                if (sent > 0) drop();
                return "write timed out after " + std::to_string(sent) + " of " +
                       std::to_string(bytes.size()) + " bytes";
            }
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, left);
            continue;
        }
        int err = n < 0 ? errno : EPIPE;
        drop();
        return errnoText("write failed", err);
    }
    return std::nullopt;
}

bool TcpClient::dataAvailable() const {
    if (fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    // A hang-up or error counts as available, so the caller goes on to read() and learns of the
    // close there.
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR));
}

TcpRead TcpClient::read(std::size_t maxBytes) {
    TcpRead result;
    if (fd_ < 0) {
        result.closed = true;
        return result;
    }
    // recv() of no bytes answers 0, which would read as the peer having closed.
    if (maxBytes == 0) return result;
    result.data.resize(maxBytes);
    while (true) {
        ssize_t n = ::recv(fd_, result.data.data(), maxBytes, MSG_DONTWAIT);
        if (n > 0) {
            result.data.resize(static_cast<size_t>(n));
            return result;
        }
        result.data.clear();
        if (n == 0) {
            result.closed = true;
            drop();
            return result;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return result;
        result.error = errnoText("read failed", errno);
        result.closed = true;
        drop();
        return result;
    }
}

TcpRead TcpClient::readText(std::size_t maxBytes) {
    TcpRead raw = read(maxBytes);
    raw.data = decoder_.feed(raw.data);
    // read() ended the connection with drop(), so the decoder still holds the unfinished bytes. If
    // the first two of a three-byte character came before the close, the text ends with one
    // replacement character, and the reset keeps a further call from adding another.
    if (raw.closed && decoder_.pending() > 0) {
        raw.data += "\xEF\xBF\xBD";  // the stream ended inside a character
        decoder_.reset();
    }
    return raw;
}

bool TcpClient::noDelay() const {
    if (fd_ < 0) return false;
    int value = 0;
    socklen_t len = sizeof value;
    return ::getsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &value, &len) == 0 && value != 0;
}

}  // namespace platform
