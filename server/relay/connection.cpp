#include "server/relay/connection.hpp"

#include "server/relay/server.hpp"

namespace relay {

namespace {

constexpr int kReadsPerWakeup = 4;                    // then other connections get a turn
constexpr std::size_t kKeepParserMemory = 16 * 1024;  // an idle parser gives back more than this
constexpr std::size_t kKeepOutputMemory = 256 * 1024;

}  // namespace

Connection::Connection(Server& server, asio::ip::tcp::socket socket)
    : server_(server), socket_(std::move(socket)) {}

void Connection::start() {
    waitReadable();
}

void Connection::waitReadable() {
    socket_.async_wait(asio::ip::tcp::socket::wait_read,
                       [self = shared_from_this()](const asio::error_code& ec) {
                           if (ec || self->closed_) return;
                           self->onReadable();
                       });
}

void Connection::onReadable() {
    Hub& hub = server_.hub();
    auto buffer = server_.readBuffer();
    for (int round = 0; round < kReadsPerWakeup; ++round) {
        asio::error_code ec;
        const std::size_t n = socket_.read_some(asio::buffer(buffer.data(), buffer.size()), ec);
        if (ec == asio::error::would_block || ec == asio::error::try_again) break;
        if (ec) {
            close();
            return;
        }
        if (!parser_.feed(std::string_view(buffer.data(), n))) {
            close(Drop::InputOverflow);
            return;
        }
        const auto now = Hub::Clock::now();
        while (auto frame = parser_.next()) {
            if (frame->kind == wire::FrameKind::Subscribe) {
                hub.subscribe(*this, frame->body, now);
            } else {
                hub.message(*this, frame->body, now);
            }
        }
        if (parser_.failed()) {
            close(parser_.error() == wire::ParserError::FrameTooLarge ? Drop::FrameTooLarge
                                                                      : Drop::InputOverflow);
            return;
        }
        if (condemned_) return;  // closed at the next flush round; read no more
        if (n < buffer.size()) break;
    }
    if (parser_.buffered() == 0 && parser_.capacity() > kKeepParserMemory) parser_.releaseMemory();
    waitReadable();
}

void Connection::deliver(std::string_view frame) {
    if (closed_ || condemned_) return;
    if (outPos_ == out_.size()) {
        out_.clear();
        outPos_ = 0;
    }
    if (out_.size() - outPos_ + frame.size() > kMaxUnsentOutput) {
        condemn(Drop::SlowConsumer);
        return;
    }
    out_.append(frame);
    if (!writeWaiting_) queueFlush();
}

void Connection::queueFlush() {
    if (flushQueued) return;
    flushQueued = true;
    server_.wantFlush(shared_from_this());
}

void Connection::condemn(Drop reason) {
    condemned_ = true;
    condemnReason_ = reason;
    queueFlush();
}

void Connection::flush() {
    if (closed_ || writeWaiting_) return;
    while (outPos_ < out_.size()) {
        asio::error_code ec;
        const std::size_t n =
            socket_.write_some(asio::buffer(out_.data() + outPos_, out_.size() - outPos_), ec);
        if (ec == asio::error::would_block || ec == asio::error::try_again) {
            // Keep the unsent tail at the front so the buffer does not creep.
            if (outPos_ > 0) {
                out_.erase(0, outPos_);
                outPos_ = 0;
            }
            waitWritable();
            return;
        }
        if (ec) {
            close();
            return;
        }
        outPos_ += n;
    }
    out_.clear();
    outPos_ = 0;
    if (out_.capacity() > kKeepOutputMemory) std::string().swap(out_);
}

void Connection::waitWritable() {
    writeWaiting_ = true;
    socket_.async_wait(asio::ip::tcp::socket::wait_write,
                       [self = shared_from_this()](const asio::error_code& ec) {
                           self->writeWaiting_ = false;
                           if (ec || self->closed_) return;
                           self->flush();
                       });
}

void Connection::close(Drop reason) {
    if (closed_) return;
    closed_ = true;
    if (reason != Drop::Count) server_.counters().drop(reason);
    server_.hub().disconnect(*this);
    asio::error_code ignored;
    socket_.close(ignored);
    server_.forget(*this);
}

}  // namespace relay
