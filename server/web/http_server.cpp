/*
 * Accepts connections on the first event loop and deals them out in turn over all loops, each run
 * by one thread, while a worker pool takes the requests that may wait. bind() has to succeed
 * before run(), which serves on the calling thread plus one thread for each further loop. stop()
 * halts the loops, after which run() joins its threads and returns.
 */
#include "server/web/http_server.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <thread>
#include <vector>

#include "server/web/address_limiter.hpp"
#include "server/web/http_connection.hpp"
#include "server/web/request_log.hpp"
#include "server/web/request_router.hpp"
#include "server/web/task_pool.hpp"

namespace web {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

struct HttpServer::Impl {
    Impl(Backend& backend, const HttpSettings& settings)
        : router(backend),
          addresses(settings.limits.perAddress),
          workers(std::make_unique<TaskPool>(std::max<std::size_t>(1, settings.workers), "kviz-web-work")),
          context(ConnectionContext{router, *workers, addresses, settings.limits}),
          loops(makeLoops(settings.eventThreads)),
          retry(*loops.front()),
          acceptor(*loops.front()) {}
    ~Impl() {
        // Workers finish first, while the loops they post their replies to still exist; the loops
        // go before the context their connections point to.
        workers.reset();
    }

    static std::vector<std::unique_ptr<asio::io_context>> makeLoops(std::size_t count) {
        std::vector<std::unique_ptr<asio::io_context>> loops;
        // Zero still gives one loop, as the acceptor and the retry timer need a first one.
        for (std::size_t i = 0; i < std::max<std::size_t>(1, count); ++i)
            loops.push_back(std::make_unique<asio::io_context>(1));
        return loops;
    }

    void accept();

    // Members are built in this order: context needs *workers, and retry and acceptor need the
    // first loop. Reordering them would use members before they exist.
    RequestRouter router;
    AddressLimiter addresses;
    std::unique_ptr<TaskPool> workers;
    ConnectionContext context;
    std::vector<std::unique_ptr<asio::io_context>> loops;
    asio::steady_timer retry;
    tcp::acceptor acceptor;
    std::size_t nextLoop = 0;
};

void HttpServer::Impl::accept() {
    // Three loops are used as 0, 1, 2, 0. The counter needs no lock, as accepting runs on the
    // first loop only.
    asio::io_context& loop = *loops[nextLoop++ % loops.size()];
    acceptor.async_accept(loop, [this, &loop](const boost::system::error_code& ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
        if (ec) {
            // Out of descriptors, most likely: try again shortly rather than spin.
            retry.expires_after(std::chrono::milliseconds(50));
            retry.async_wait([this](const boost::system::error_code& e) {
                if (!e) accept();
            });
            // The retry timer continues the chain; accepting here too would start a second one.
            return;
        }
        boost::system::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);  // small replies must not wait for an ack
        auto remote = socket.remote_endpoint(ignored);
        std::string peer = remote.address().to_string(ignored);
        // A refused address gets no reply: its socket closes when this handler returns.
        if (addresses.admit(peer)) {
            auto connection = std::make_shared<HttpConnection>(context, std::move(socket), std::move(peer));
            // This handler runs on the acceptor's loop, but the connection may be touched only on
            // its own.
            asio::post(loop, [connection] { connection->start(); });
        }
        accept();
    });
}

HttpServer::HttpServer(Backend& backend, const HttpSettings& settings)
    : impl_(std::make_unique<Impl>(backend, settings)) {}

HttpServer::~HttpServer() = default;

int HttpServer::bind(const std::string& host, int port, std::string& error) {
    boost::system::error_code ec;
    auto address = asio::ip::make_address(host, ec);
    if (ec) {
        error = "bad bind address " + host;
        return -1;
    }
    tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    auto& a = impl_->acceptor;
    a.open(endpoint.protocol(), ec);
    // Address reuse only lets a restart bind past old connections; without port reuse a second
    // listener on the same port is refused.
    if (!ec) a.set_option(tcp::acceptor::reuse_address(true), ec);
    // Each step runs only if the one before succeeded, so ec keeps the first failure. Its message
    // is copied before close() overwrites it.
    if (!ec) a.bind(endpoint, ec);
    if (!ec) a.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = ec.message();
        a.close(ec);
        return -1;
    }
    // Asked from the socket, because for port 0 the system picks the number.
    return a.local_endpoint().port();
}

bool HttpServer::run() {
    auto& impl = *impl_;
    if (!impl.acceptor.is_open()) return false;
    asio::post(*impl.loops.front(), [&impl] { impl.accept(); });
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
    // Without a guard, a loop that has no connections yet would return from run() at once.
    for (auto& loop : impl.loops) guards.push_back(asio::make_work_guard(*loop));
    auto serve = [](asio::io_context& loop) {
        asio::steady_timer logTimer(loop);
        useLogTimer(&logTimer);
        loop.run();
        // The timer is about to be destroyed, so the pointer goes first; lines still waiting for
        // it are then flushed directly.
        useLogTimer(nullptr);
        flushRequestLog();
    };
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < impl.loops.size(); ++i)
        threads.emplace_back([&impl, i, serve] { serve(*impl.loops[i]); });
    serve(*impl.loops.front());
    // However the first loop ended, the others must stop too, or the joins would wait forever.
    for (auto& loop : impl.loops) loop->stop();
    for (auto& t : threads) t.join();
    return true;
}

void HttpServer::stop() {
    for (auto& loop : impl_->loops) loop->stop();
}

}  // namespace web
