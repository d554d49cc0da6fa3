#pragma once
// One client socket on the event loop. Reads are readiness-driven into the server's shared read
// buffer, so an idle connection holds no buffer of its own, and one turn of the loop handles a
// bounded number of a connection's frames, so a flood from one client delays only that client.
// Output is appended per frame and written in batches: everything delivered while the loop
// handles one round of events goes out in one write.

#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/wire/frame_parser.hpp"
#include "server/relay/counters.hpp"
#include "server/relay/peer.hpp"

namespace relay {

class Server;

class Connection : public Peer, public std::enable_shared_from_this<Connection> {
public:
    Connection(Server& server, boost::asio::ip::tcp::socket socket);

    void start();
    void deliver(std::string_view frame) override;
    std::size_t backlog() const override { return out_.size() - outPos_; }
    bool hungUp() override;
    void evict(Drop reason) override { condemn(reason); }

    // Writes what the socket takes now; waits for it to drain otherwise.
    void flush();

    // Drops the connection everywhere; `reason` is counted unless it is Drop::Count.
    void close(Drop reason = Drop::Count);

    // To be closed at the next flush round; its unsent output is let go at once.
    void condemn(Drop reason);

    bool closed() const { return closed_; }
    bool condemned() const { return condemned_; }
    Drop condemnReason() const { return condemnReason_; }

    // Output has waited for the socket since then without draining; only while waiting.
    bool waitingToDrain() const { return draining_; }
    Clock::time_point backlogSince() const { return backlogSince_; }

    // Set by the server while the connection waits in its flush list.
    bool flushQueued = false;

private:
    void waitReadable();
    void onReadable();
    void handleFrames();
    void waitWritable();
    void queueFlush();
    void releaseOutput();

    Server& server_;
    boost::asio::ip::tcp::socket socket_;
    wire::FrameParser parser_;
    std::string out_;
    std::size_t outPos_ = 0;  // first byte of out_ not yet written
    bool writeWaiting_ = false;
    bool draining_ = false;  // the socket has refused output since backlogSince_ and not drained
    Clock::time_point backlogSince_{};
    bool closed_ = false;
    bool condemned_ = false;  // to be closed at the next flush round
    Drop condemnReason_ = Drop::Count;
};

}  // namespace relay
