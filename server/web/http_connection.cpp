#include "server/web/http_connection.hpp"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/status.hpp>

#include "server/web/request_log.hpp"

namespace web {

namespace asio = boost::asio;
namespace http = boost::beast::http;

namespace {

// Replies queued beyond this wait until the socket has taken the earlier ones.
constexpr std::size_t kMaxQueuedReplyBytes = 1024 * 1024;
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::size_t kFirstReadChunk = 2 * 1024;
// After the last reply, what the peer still sends is read and dropped for a moment, so closing
// does not reset the connection before the peer has read that reply.
constexpr std::size_t kMaxDrainBytes = 1024 * 1024;
constexpr std::chrono::milliseconds kDrainTime{1000};

constexpr std::chrono::milliseconds kLogDelay{20};
// One pointer per thread, so each event loop schedules its own flush and needs no lock for it.
thread_local asio::steady_timer* logTimer = nullptr;

// Where a request ends must be read the same way by this server and any front end before it, or
// one of them takes part of a request for a request of its own. So a request names its length one
// way only: a Content-Length, or a Transfer-Encoding of exactly "chunked", never both.
bool framingIsPlain(const http::request_parser<http::string_body>::value_type& request) {
    const auto codings = request.equal_range(http::field::transfer_encoding);
    if (codings.first == codings.second) return true;
    if (request.count(http::field::content_length) > 0) return false;
    std::string all;
    for (auto it = codings.first; it != codings.second; ++it) {
        if (!all.empty()) all += ',';
        all.append(it->value().data(), it->value().size());
    }
    const auto first = all.find_first_not_of(" \t");
    const auto last = all.find_last_not_of(" \t");
    if (first == std::string::npos) return false;
    return boost::beast::iequals(std::string_view(all).substr(first, last - first + 1), "chunked");
}

int statusFor(const boost::beast::error_code& ec) {
    if (ec == http::error::header_limit) return 431;
    if (ec == http::error::body_limit) return 413;
    return 400;
}

}  // namespace

void useLogTimer(asio::steady_timer* timer) {
    logTimer = timer;
}

HttpConnection::HttpConnection(ConnectionContext& context, asio::ip::tcp::socket socket, std::string peer)
    : context_(context), socket_(std::move(socket)), timer_(socket_.get_executor()), peer_(std::move(peer)) {}

// The address stays counted until the last pending handler has dropped the connection, which may
// be later than close().
HttpConnection::~HttpConnection() {
    context_.addresses.release(peer_);
}

// The deadline must be set before watch(), which would otherwise find the default time in the past
// and close at once.
void HttpConnection::start() {
    deadline_ = Clock::now() + context_.limits.idle;
    watch();
    read();
}

// While this is false the peer's data waits in the socket, which slows a sender that outruns its
// replies. The size check also guarantees that read() finds room above zero.
bool HttpConnection::wantsInput() const {
    return !closed_ && !reading_ && !busy_ && !ending_ && !inputEnded_ &&
           out_.size() < kMaxQueuedReplyBytes && in_.size() < context_.limits.headerBytes + kReadChunk;
}

void HttpConnection::read() {
    reading_ = true;
    std::size_t room = context_.limits.headerBytes + kReadChunk - in_.size();
    // Small at first and growing with what is buffered: thousands of idle or slow connections
    // then hold a few kilobytes each.
    std::size_t chunk = std::clamp(in_.size(), kFirstReadChunk, kReadChunk);
    // With the default limits in_ may reach 80 KiB. An empty buffer asks for 2 KiB, one holding 5
    // KiB asks for 5 KiB, and one holding 70 KiB asks for the 10 KiB still allowed.
    socket_.async_read_some(in_.prepare(std::min(room, chunk)),
                            [self = shared_from_this()](const boost::system::error_code& ec, std::size_t n) {
                                self->onRead(ec, n);
                            });
}

void HttpConnection::onRead(const boost::system::error_code& ec, std::size_t bytes) {
    reading_ = false;
    if (closed_) return;
    // A read begun before draining started also ends here, so drain() need not start a second one.
    if (draining_) {
        drained_ += bytes;
        if (ec || drained_ > kMaxDrainBytes) {
            close();
            return;
        }
        drain();
        return;
    }
    if (ec) {
        // The peer may close its side right after its last request: answer what came whole first.
        if (ec != asio::error::eof) {
            close();
            return;
        }
        inputEnded_ = true;
    } else {
        in_.commit(bytes);
    }
    process();
}

void HttpConnection::process() {
    if (closed_ || draining_) return;
    while (!busy_ && !ending_ && out_.size() < kMaxQueuedReplyBytes && in_.size() > 0) {
        if (!parser_) {
            parser_.emplace();
            // The exact limit is kept before the parser sees a header; its own counts differently.
            parser_->header_limit(static_cast<std::uint32_t>(context_.limits.headerBytes + 1024));
            parser_->body_limit(context_.limits.bodyBytes);
            parser_->eager(true);
            requestStart_ = Clock::now();
            headerDone_ = false;
        }
        if (!headerDone_) {
            const HeaderSpan span = bufferedHeader();
            if (span == HeaderSpan::TooLong) {
                refuse(431);
                break;
            }
            if (span == HeaderSpan::Partial) break;
        }
        boost::beast::error_code ec;
        std::size_t used = parser_->put(in_.data(), ec);
        in_.consume(used);
        if (!headerDone_ && parser_->is_header_done()) {
            headerDone_ = true;
            headerDoneAt_ = Clock::now();
            if (!framingIsPlain(parser_->get())) {
                refuse(400);
                break;
            }
        }
        if (ec == http::error::need_more) break;
        if (ec) {
            refuse(statusFor(ec));
            break;
        }
        if (parser_->is_done()) {
            Request request = parser_->release();
            parser_.reset();
            answer(std::move(request));
            continue;
        }
        if (used == 0) break;
    }
    // A peer that has stopped sending gets its replies, then the connection ends.
    if (inputEnded_ && !busy_ && (in_.size() == 0 || parser_)) ending_ = true;
    refreshDeadline();
    write();
    if (wantsInput()) read();
}

// The parser is handed a header only once all of it is buffered, so the buffer starts with it.
HttpConnection::HeaderSpan HttpConnection::bufferedHeader() const {
    const std::string_view buffered(static_cast<const char*>(in_.data().data()), in_.size());
    const std::size_t limit = context_.limits.headerBytes;
    const auto end = buffered.find("\r\n\r\n");
    if (end == std::string_view::npos)
        return buffered.size() >= limit ? HeaderSpan::TooLong : HeaderSpan::Partial;
    return end + 4 > limit ? HeaderSpan::TooLong : HeaderSpan::Whole;
}

// Header and body deadlines count from fixed moments, so trickling bytes does not extend them. By
// default a header begun at 0 s and complete at 8 s leaves the body until 38 s. A busy worker has
// no deadline, and draining keeps the one endAfterWrite() set.
void HttpConnection::refreshDeadline() {
    const auto now = Clock::now();
    const HttpLimits& limits = context_.limits;
    if (draining_) return;
    if (busy_)
        deadline_ = Clock::time_point::max();
    else if (writing_)
        deadline_ = now + limits.idle;  // a peer that never reads its replies is not kept forever
    else if (parser_)
        deadline_ = headerDone_ ? headerDoneAt_ + limits.bodyDeadline : requestStart_ + limits.headerDeadline;
    else
        deadline_ = now + limits.idle;
}

void HttpConnection::answer(Request request) {
    HttpRequest view{request.method_string(), request.target(), request[http::field::content_type],
                     request.body()};
    if (!context_.router.waits(view)) {
        respond(request, context_.router.answer(view));
        return;
    }
    busy_ = true;
    // The worker outlives this call, so the request moves to shared storage and the view is built
    // again from there.
    auto held = std::make_shared<Request>(std::move(request));
    context_.workers.post([self = shared_from_this(), held] {
        HttpRequest v{held->method_string(), held->target(), (*held)[http::field::content_type],
                      held->body()};
        Reply reply = self->context_.router.answer(v);
        asio::post(self->socket_.get_executor(), [self, held, reply = std::move(reply)] {
            self->busy_ = false;
            // A failed write of earlier replies can close the connection while the worker runs;
            // this reply is then dropped.
            if (self->closed_) return;
            self->respond(*held, reply);
            self->process();
        });
    });
}

void HttpConnection::appendHead(int status, std::string_view contentType, std::size_t length,
                                bool keepAlive) {
    out_ += "HTTP/1.1 ";
    out_ += std::to_string(status);
    out_ += ' ';
    out_ += http::obsolete_reason(http::int_to_status(static_cast<unsigned>(status)));
    out_ += "\r\nContent-Type: ";
    out_ += contentType;
    out_ += "\r\nContent-Length: ";
    out_ += std::to_string(length);
    out_ += keepAlive ? "\r\n\r\n" : "\r\nConnection: close\r\n\r\n";
}

void HttpConnection::respond(const Request& request, const Reply& reply) {
    bool keepAlive = request.keep_alive() && !inputEnded_;
    appendHead(reply.status, reply.contentType, reply.body.size(), keepAlive);
    // A HEAD reply announces the body's length but leaves the body out.
    if (request.method() != http::verb::head) out_ += reply.body;
    if (!keepAlive) ending_ = true;
    logAnswer(request.method_string(), request.target(), reply.status, reply.body.size());
}

// After a parse error the start of the next request is unknown, so the connection must end with
// this reply.
void HttpConnection::refuse(int status) {
    parser_.reset();
    ending_ = true;
    const std::string body = "Greska";
    appendHead(status, "text/plain; charset=utf-8", body.size(), false);
    out_ += body;
    logAnswer("-", "-", status, body.size());
}

void HttpConnection::logAnswer(std::string_view method, std::string_view target, int status,
                               std::size_t bytes) {
    auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - requestStart_);
    if (!logRequest(peer_, method, target, status, bytes, took)) return;
    if (!logTimer) {
        flushRequestLog();
        return;
    }
    // Setting the expiry cancels a wait still pending; its handler then gets an error and skips
    // the flush.
    logTimer->expires_after(kLogDelay);
    logTimer->async_wait([](const boost::system::error_code& ec) {
        if (!ec) flushRequestLog();
    });
}

void HttpConnection::write() {
    if (closed_ || writing_) return;
    if (out_.empty()) {
        if (ending_ && !busy_) endAfterWrite();
        return;
    }
    writing_ = true;
    refreshDeadline();
    // The socket reads from sending_ until onWritten(), so it must not change meanwhile; new
    // replies go to out_.
    sending_.swap(out_);
    out_.clear();
    asio::async_write(socket_, asio::buffer(sending_),
                      [self = shared_from_this()](const boost::system::error_code& ec, std::size_t) {
                          self->onWritten(ec);
                      });
}

void HttpConnection::onWritten(const boost::system::error_code& ec) {
    writing_ = false;
    sending_.clear();
    if (closed_) return;
    if (ec) {
        close();
        return;
    }
    process();
}

void HttpConnection::endAfterWrite() {
    if (draining_) return;
    draining_ = true;
    boost::system::error_code ignored;
    // Closes only the sending side: the peer sees the end of the replies while its remaining bytes
    // can still be read.
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    deadline_ = Clock::now() + kDrainTime;
    if (inputEnded_) {
        close();
        return;
    }
    drain();
}

void HttpConnection::drain() {
    if (reading_ || closed_) return;
    reading_ = true;
    in_.clear();
    socket_.async_read_some(in_.prepare(16 * 1024),
                            [self = shared_from_this()](const boost::system::error_code& ec, std::size_t n) {
                                self->onRead(ec, n);
                            });
}

// Polls deadline_ instead of resetting the timer at each change, so moving the deadline is a plain
// assignment. The step is a quarter of the header deadline within 10 ms to 1 s: 10 s gives 2.5 s,
// cut to 1 s.
void HttpConnection::watch() {
    auto now = Clock::now();
    auto tick = std::clamp<Clock::duration>(context_.limits.headerDeadline / 4, std::chrono::milliseconds(10),
                                            std::chrono::seconds(1));
    timer_.expires_at(deadline_ - now < tick ? deadline_ : now + tick);
    timer_.async_wait([self = shared_from_this()](const boost::system::error_code& ec) {
        if (ec || self->closed_) return;
        if (Clock::now() >= self->deadline_) {
            self->close();
            return;
        }
        self->watch();
    });
}

// Closing makes pending operations complete with an error; their handlers see closed_, return and
// let go of the connection.
void HttpConnection::close() {
    if (closed_) return;
    closed_ = true;
    boost::system::error_code ignored;
    socket_.close(ignored);
    timer_.cancel();
}

}  // namespace web
