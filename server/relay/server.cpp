#include "server/relay/server.hpp"

#include <cstdio>
#include <random>

#include "server/relay/connection.hpp"

namespace relay {

namespace {

constexpr std::size_t kReadBufferSize = 64 * 1024;

HubConfig hubConfig(const Options& options) {
    HubConfig config;
    config.versionAnnounce = options.versionAnnounce;
    config.repairBlock = std::chrono::seconds(options.repairBlockSeconds);
    config.roomPrefix = makeRoomPrefix();
    return config;
}

}  // namespace

std::string makeRoomPrefix() {
    std::random_device seed;
    std::mt19937 rng(seed());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string prefix = "#";
    for (int i = 0; i < 6; ++i) prefix += kHex[rng() % 16];
    prefix += '-';
    return prefix;
}

Server::Server(asio::io_context& io, const Options& options, Counters& counters)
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
    asio::error_code ec;
    const auto address = asio::ip::make_address(options_.bind, ec);
    if (ec) {
        error = "bad bind address " + options_.bind;
        return false;
    }
    const asio::ip::tcp::endpoint endpoint(address, options_.port);
    acceptor_.open(endpoint.protocol(), ec);
    if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error =
            "cannot listen on " + options_.bind + ":" + std::to_string(options_.port) + ": " + ec.message();
        return false;
    }
    return true;
}

unsigned short Server::port() const {
    asio::error_code ec;
    return acceptor_.local_endpoint(ec).port();
}

void Server::start() {
    accept();
    scheduleTick();
}

void Server::accept() {
    acceptor_.async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket socket) {
        if (ec == asio::error::operation_aborted || stopped_) return;
        if (ec) {
            // Out of descriptors and the like: log once per attempt and retry a little later.
            std::fprintf(stderr, "kviz-relay: accept failed: %s\n", ec.message().c_str());
            acceptRetry_.expires_after(std::chrono::milliseconds(50));
            acceptRetry_.async_wait([this](const asio::error_code& wait) {
                if (!wait && !stopped_) accept();
            });
            return;
        }
        asio::error_code ignored;
        socket.non_blocking(true, ignored);
        socket.set_option(asio::ip::tcp::no_delay(true), ignored);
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
    tick_.async_wait([this](const asio::error_code& ec) {
        if (ec || stopped_) return;
        hub_.tick(Hub::Clock::now());
        scheduleTick();
    });
}

void Server::wantFlush(std::shared_ptr<Connection> connection) {
    dirty_.push_back(std::move(connection));
    if (flushPosted_) return;
    flushPosted_ = true;
    // Posted work runs after the events already taken from the poller, so frames delivered by
    // all of them are written together.
    asio::post(io_, [this] { flushAll(); });
}

void Server::flushAll() {
    flushPosted_ = false;
    flushing_.swap(dirty_);
    for (auto& connection : flushing_) {
        connection->flushQueued = false;
        if (connection->condemned()) {
            connection->close(connection->condemnReason());
        } else {
            connection->flush();
        }
    }
    flushing_.clear();
}

void Server::forget(Connection& connection) {
    if (connections_.erase(&connection) > 0) --counters_.connectionsOpen;
}

void Server::stop() {
    if (stopped_) return;
    stopped_ = true;
    asio::error_code ignored;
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
