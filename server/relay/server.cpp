#include "server/relay/server.hpp"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <boost/asio/error.hpp>
#include <boost/asio/post.hpp>
#include <cstdio>

#include "server/relay/connection.hpp"

namespace relay {

namespace {

constexpr std::size_t kReadBufferSize = 64 * 1024;
constexpr int kKeepaliveInterval = 2;  // seconds between unanswered probes
constexpr int kKeepaliveProbes = 4;

// A client whose network changed leaves its old connection open on the relay's side, holding its
// ID on the lobby, with no close ever to come. The kernel finds such a connection dead once it
// has been silent for `idle` seconds and the probes go unanswered, or once output sent to it has
// gone unacknowledged for as long; either way the connection is then closed and the player's new
// connection takes the ID.
void keepAlive(boost::asio::ip::tcp::socket& socket, int idle) {
    const int fd = socket.native_handle();
    const int on = 1, interval = kKeepaliveInterval, probes = kKeepaliveProbes;
    const unsigned userTimeoutMs = static_cast<unsigned>(idle + interval * probes) * 1000;
    ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
    ::setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &userTimeoutMs, sizeof userTimeoutMs);
}

HubConfig hubConfig(const Options& options) {
    HubConfig config;
    config.versionAnnounce = options.versionAnnounce;
    config.repairBlock = std::chrono::seconds(options.repairBlockSeconds);
    config.limits.presenceLimit = std::chrono::milliseconds(options.presenceLimitMs);
    config.limits.drainDeadline = std::chrono::milliseconds(options.drainDeadlineMs);
    config.limits.outputBudget = options.outputBudgetBytes;
    return config;
}

}  // namespace

Server::Server(boost::asio::io_context& io, const Options& options, Counters& counters)
    : io_(io),
      options_(options),
      counters_(counters),
      hub_(hubConfig(options), counters),
      acceptor_(io),
      tick_(io),
      acceptRetry_(io),
      readBuffer_(kReadBufferSize) {}

Server::~Server() {
    stop();
}

bool Server::listen(std::string& error) {
    boost::system::error_code ec;
    const auto address = boost::asio::ip::make_address(options_.bind, ec);
    if (ec) {
        error = "bad bind address " + options_.bind;
        return false;
    }
    const boost::asio::ip::tcp::endpoint endpoint(address, options_.port);
    acceptor_.open(endpoint.protocol(), ec);
    if (!ec) acceptor_.set_option(boost::asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(boost::asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error =
            "cannot listen on " + options_.bind + ":" + std::to_string(options_.port) + ": " + ec.message();
        return false;
    }
    return true;
}

unsigned short Server::port() const {
    boost::system::error_code ec;
    return acceptor_.local_endpoint(ec).port();
}

void Server::start() {
    accept();
    scheduleTick();
}

void Server::accept() {
    acceptor_.async_accept([this](const boost::system::error_code& ec, boost::asio::ip::tcp::socket socket) {
        if (ec == boost::asio::error::operation_aborted || stopped_) return;
        if (ec) {
            // Out of descriptors and the like: log once per attempt and retry a little later.
            std::fprintf(stderr, "kviz-relay: accept failed: %s\n", ec.message().c_str());
            acceptRetry_.expires_after(std::chrono::milliseconds(50));
            acceptRetry_.async_wait([this](const boost::system::error_code& wait) {
                if (!wait && !stopped_) accept();
            });
            return;
        }
        boost::system::error_code ignored;
        socket.non_blocking(true, ignored);
        socket.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
        keepAlive(socket, options_.keepaliveSeconds);
        auto connection = std::make_shared<Connection>(*this, std::move(socket));
        connections_.emplace(connection.get(), connection);
        ++counters_.connectionsAccepted;
        ++counters_.connectionsOpen;
        connection->start();
        accept();
    });
}

void Server::scheduleTick() {
    tick_.expires_after(std::chrono::seconds(1));
    tick_.async_wait([this](const boost::system::error_code& ec) {
        if (ec || stopped_) return;
        const auto now = Hub::Clock::now();
        hub_.tick(now);
        cutStalled(now);
        scheduleTick();
    });
}

void Server::wantFlush(std::shared_ptr<Connection> connection) {
    dirty_.push_back(std::move(connection));
    if (flushPosted_) return;
    flushPosted_ = true;
    // Posted work runs after the events already taken from the poller, so frames delivered by
    // all of them are written together.
    boost::asio::post(io_, [this] { flushAll(); });
}

void Server::flushAll() {
    // Cleared before the loop, so a wantFlush() made during it posts another round. The swap sends
    // such requests to dirty_ and leaves the list being walked unchanged.
    flushPosted_ = false;
    flushing_.swap(dirty_);
    for (auto& connection : flushing_) {
        // Reset before flushing, so the connection can be queued again while its output is
        // written.
        connection->flushQueued = false;
        if (connection->condemned()) {
            connection->close(connection->condemnReason());
        } else {
            connection->flush();
        }
    }
    flushing_.clear();
}

void Server::cutStalled(Hub::Clock::time_point now) {
    // Collected first, because stopDraining() erases from draining_ and would upset a loop over
    // that set if closing led to it.
    std::vector<Connection*> stalled;
    for (Connection* connection : draining_)
        if (now - connection->backlogSince() > hub_.limits().drainDeadline) stalled.push_back(connection);
    for (Connection* connection : stalled) connection->close(Drop::DrainTimeout);
}

void Server::startDraining(Connection& connection) {
    draining_.insert(&connection);
    counters_.draining = draining_.size();
}

void Server::stopDraining(Connection& connection) {
    draining_.erase(&connection);
    counters_.draining = draining_.size();
}

void Server::addUnsent(std::size_t bytes) {
    counters_.unsentBytes += bytes;
    counters_.unsentPeak = std::max(counters_.unsentPeak, counters_.unsentBytes);
}

void Server::removeUnsent(std::size_t bytes) {
    // Clamped, since the counter is unsigned and would wrap to a huge value if more were removed
    // than is held.
    counters_.unsentBytes -= std::min<std::uint64_t>(bytes, counters_.unsentBytes);
}

void Server::keepOutputBudget() {
    const std::size_t budget = hub_.limits().outputBudget;
    if (counters_.unsentBytes <= budget) return;
    // Cut to three quarters, so the scan over all connections is paid once per quarter budget.
    std::vector<Connection*> holders;
    for (auto& [raw, connection] : connections_)
        if (!connection->closed() && !connection->condemned() && connection->backlog() > 0)
            holders.push_back(raw);
    // Largest backlog first, so few connections are cut to get under the mark.
    std::sort(holders.begin(), holders.end(),
              [](const Connection* a, const Connection* b) { return a->backlog() > b->backlog(); });
    for (Connection* connection : holders) {
        // With a budget of 64 MiB the cutting starts above 64 and ends at 48 or less.
        if (counters_.unsentBytes <= budget / 4 * 3) break;
        connection->condemn(Drop::OutputBudget);
    }
}

void Server::forget(Connection& connection) {
    // Must precede the erase, which may drop the last reference and destroy the connection. The
    // erase count keeps connectionsOpen right if this is called twice.
    stopDraining(connection);
    if (connections_.erase(&connection) > 0) --counters_.connectionsOpen;
}

void Server::stop() {
    if (stopped_) return;
    stopped_ = true;
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    tick_.cancel();
    acceptRetry_.cancel();
    std::vector<std::shared_ptr<Connection>> all;
    all.reserve(connections_.size());
    for (auto& [raw, connection] : connections_) all.push_back(connection);
    for (auto& connection : all) connection->close();
    dirty_.clear();
}

}  // namespace relay
