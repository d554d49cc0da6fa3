#include "server/relay/connection.hpp"

#include <poll.h>

#include <boost/asio/buffer.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/post.hpp>

#include "server/relay/server.hpp"

namespace relay {

namespace {

constexpr std::size_t kKeepParserMemory = 16 * 1024;  // an idle parser gives back more than this
constexpr std::size_t kKeepOutputMemory = 256 * 1024;

}  // namespace

Connection::Connection(Server& server, boost::asio::ip::tcp::socket socket)
    : server_(server), socket_(std::move(socket)) {
    boost::system::error_code ec;
    const auto remote = socket_.remote_endpoint(ec);
    if (!ec) address = remote.address().to_string();
}

void Connection::start() {
    waitReadable();
}

void Connection::waitReadable() {
    socket_.async_wait(boost::asio::ip::tcp::socket::wait_read,
                       [self = shared_from_this()](const boost::system::error_code& ec) {
                           if (ec || self->closed_) return;
                           self->onReadable();
                       });
}

// One read per turn: the frames it brings are handled over as many turns as they need before
// the socket is read again, so the parser never holds more than one read's worth.
void Connection::onReadable() {
    auto buffer = server_.readBuffer();
    boost::system::error_code ec;
    const std::size_t n = socket_.read_some(boost::asio::buffer(buffer.data(), buffer.size()), ec);
    if (ec == boost::asio::error::would_block || ec == boost::asio::error::try_again) {
        waitReadable();
        return;
    }
    if (ec) {
        close();
        return;
    }
    if (!parser_.feed(std::string_view(buffer.data(), n))) {
        close(Drop::InputOverflow);
        return;
    }
    handleFrames();
}

void Connection::handleFrames() {
    Hub& hub = server_.hub();
    const auto now = Hub::Clock::now();
    for (int left = hub.limits().framesPerTurn; left > 0; --left) {
        auto frame = parser_.next();
        if (!frame) {
            if (parser_.failed()) {
                close(parser_.error() == wire::ParserError::FrameTooLarge ? Drop::FrameTooLarge
                                                                          : Drop::InputOverflow);
                return;
            }
            if (parser_.buffered() == 0 && parser_.capacity() > kKeepParserMemory) parser_.releaseMemory();
            waitReadable();
            return;
        }
        if (frame->kind == wire::FrameKind::Subscribe) {
            hub.subscribe(*this, frame->body, now);
        } else {
            hub.message(*this, frame->body, now);
        }
        if (closed_ || condemned_) return;  // closed at the next flush round; read no more
    }
    // Posted work runs after the events already taken from the poller: every other ready
    // connection gets its turn before this one goes on.
    boost::asio::post(socket_.get_executor(), [self = shared_from_this()] {
        if (!self->closed_ && !self->condemned_) self->handleFrames();
    });
}

void Connection::deliver(std::string_view frame) {
    if (closed_ || condemned_) return;
    if (outPos_ == out_.size()) {
        out_.clear();
        outPos_ = 0;
    }
    if (backlog() + frame.size() > server_.hub().limits().maxUnsent) {
        condemn(Drop::SlowConsumer);
        return;
    }
    out_.append(frame);
    server_.addUnsent(frame.size());
    if (!writeWaiting_) queueFlush();
    server_.keepOutputBudget();
}

bool Connection::hungUp() {
    if (closed_) return true;
    pollfd p{socket_.native_handle(), POLLRDHUP, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

void Connection::queueFlush() {
    if (flushQueued) return;
    flushQueued = true;
    server_.wantFlush(shared_from_this());
}

void Connection::condemn(Drop reason) {
    if (closed_ || condemned_) return;
    condemned_ = true;
    condemnReason_ = reason;
    releaseOutput();
    queueFlush();
}

void Connection::releaseOutput() {
    server_.removeUnsent(backlog());
    std::string().swap(out_);
    outPos_ = 0;
    if (draining_) server_.stopDraining(*this);
    draining_ = false;
}

void Connection::flush() {
    if (closed_ || writeWaiting_) return;
    while (outPos_ < out_.size()) {
        boost::system::error_code ec;
        const std::size_t n =
            socket_.write_some(boost::asio::buffer(out_.data() + outPos_, out_.size() - outPos_), ec);
        if (ec == boost::asio::error::would_block || ec == boost::asio::error::try_again) {
            // Keep the unsent tail at the front so the buffer does not creep.
            if (outPos_ > 0) {
                out_.erase(0, outPos_);
                outPos_ = 0;
            }
            if (!draining_) {
                draining_ = true;
                backlogSince_ = Clock::now();
                server_.startDraining(*this);
            }
            waitWritable();
            return;
        }
        if (ec) {
            close();
            return;
        }
        outPos_ += n;
        server_.removeUnsent(n);
    }
    out_.clear();
    outPos_ = 0;
    if (out_.capacity() > kKeepOutputMemory) std::string().swap(out_);
    if (draining_) server_.stopDraining(*this);
    draining_ = false;
}

void Connection::waitWritable() {
    writeWaiting_ = true;
    socket_.async_wait(boost::asio::ip::tcp::socket::wait_write,
                       [self = shared_from_this()](const boost::system::error_code& ec) {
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
    releaseOutput();
    boost::system::error_code ignored;
    // A reader cut for not reading would otherwise still hold the kernel's buffers, full, until
    // it took them: reset the connection and let them go with it.
    if (reason == Drop::SlowConsumer || reason == Drop::DrainTimeout || reason == Drop::OutputBudget)
        socket_.set_option(boost::asio::socket_base::linger(true, 0), ignored);
    socket_.close(ignored);
    server_.forget(*this);
}

}  // namespace relay
