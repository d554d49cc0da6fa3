/*
 * Listens on a loopback port, holds one client connection at a time and moves raw bytes over it.
 * accept() has to succeed before write() or the reads are of use; it drops the earlier connection
 * along with its unread bytes. Both reads gather into received_ and hand over all of it, so
 * readUntil() may also return bytes that came after the awaited text.
 */
#include "tests/net/fake_peer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest {

FakePeer::FakePeer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below. port_ stays 0
    // if binding or listening fails.
    a.sin_port = 0;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 8) != 0) return;
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
}

FakePeer::~FakePeer() {
    closeConnection();
    if (listen_ >= 0) ::close(listen_);
}

bool FakePeer::accept(std::chrono::milliseconds timeout) {
    pollfd p{listen_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return false;
    closeConnection();
    conn_ = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    received_.clear();
    return conn_ >= 0;
}

bool FakePeer::write(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take just a part, hence the loop. MSG_NOSIGNAL turns a closed connection into
        // an error result, where SIGPIPE would end the test process.
        const ssize_t n = ::send(conn_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::string FakePeer::readUntil(const std::string& text, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (received_.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{conn_, POLLIN, 0};
        // The short wait brings the loop back to its deadline check while the client is silent.
        if (::poll(&p, 1, 5) <= 0) continue;
        char buf[4096];
        const ssize_t n = ::recv(conn_, buf, sizeof buf, 0);
        if (n <= 0) break;
        received_.append(buf, static_cast<std::size_t>(n));
    }
    std::string out = std::move(received_);
    received_.clear();
    return out;
}

std::string FakePeer::readFor(std::chrono::milliseconds time) {
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{conn_, POLLIN, 0};
        if (::poll(&p, 1, 5) <= 0) continue;
        char buf[4096];
        const ssize_t n = ::recv(conn_, buf, sizeof buf, 0);
        if (n <= 0) break;
        received_.append(buf, static_cast<std::size_t>(n));
    }
    std::string out = std::move(received_);
    received_.clear();
    return out;
}

void FakePeer::resetConnection() {
    if (conn_ < 0) return;
    // Lingering switched on with a time of zero makes close send a reset instead of the normal
    // ending.
    linger l{1, 0};
    ::setsockopt(conn_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    closeConnection();
}

void FakePeer::closeConnection() {
    if (conn_ >= 0) ::close(conn_);
    conn_ = -1;
}

}  // namespace nettest
