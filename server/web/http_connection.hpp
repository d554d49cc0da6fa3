#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "server/web/address_limiter.hpp"
#include "server/web/http_limits.hpp"
#include "server/web/request_router.hpp"
#include "server/web/task_pool.hpp"

namespace web {

// What every connection of one server shares.
struct ConnectionContext {
    RequestRouter& router;
    TaskPool& workers;
    AddressLimiter& addresses;
    HttpLimits limits;
};

// Gives the calling event loop's thread the timer that writes its buffered log lines shortly after
// the first of them, so a busy loop writes many lines at once; nullptr writes each line at once.
void useLogTimer(boost::asio::steady_timer* timer);

// One client connection on one event loop. Requests are parsed as they arrive and answered one at a
// time, in the order they came, so pipelined requests get their replies in order; a request that
// may wait runs on the worker pool while the connection reads nothing more.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    // The address has been admitted by the context's limiter; the connection releases it.
    HttpConnection(ConnectionContext& context, boost::asio::ip::tcp::socket socket, std::string peer);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // Call on the socket's event loop.
    void start();

private:
    using Clock = std::chrono::steady_clock;
    using Request = boost::beast::http::request<boost::beast::http::string_body>;

    void read();
    void onRead(const boost::system::error_code& ec, std::size_t bytes);
    void process();
    void answer(Request request);
    void respond(const Request& request, const Reply& reply);
    void refuse(int status);
    void appendHead(int status, std::string_view contentType, std::size_t length, bool keepAlive);
    void logAnswer(std::string_view method, std::string_view target, int status, std::size_t bytes);
    // Whether the buffer holds the request line and headers whole, within the limit; TooLong
    // once they are past it, or will be.
    enum class HeaderSpan { Partial, Whole, TooLong };
    HeaderSpan bufferedHeader() const;
    void refreshDeadline();
    void write();
    void onWritten(const boost::system::error_code& ec);
    void endAfterWrite();
    void drain();
    void watch();
    void close();
    bool wantsInput() const;

    ConnectionContext& context_;
    boost::asio::ip::tcp::socket socket_;
    boost::asio::steady_timer timer_;
    std::string peer_;
    boost::beast::flat_buffer in_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    Clock::time_point requestStart_;
    bool headerDone_ = false;
    Clock::time_point headerDoneAt_;
    std::string out_;      // replies not yet handed to the socket
    std::string sending_;  // replies the socket is writing
    Clock::time_point deadline_;
    bool reading_ = false;
    bool writing_ = false;
    bool busy_ = false;        // a request is being answered on the worker pool
    bool ending_ = false;      // no more requests: close once the replies are out
    bool draining_ = false;    // replies sent, reading what the peer still sends before closing
    bool inputEnded_ = false;  // the peer has closed its side
    bool closed_ = false;
    std::size_t drained_ = 0;
};

}  // namespace web
