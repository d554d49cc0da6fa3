#pragma once
// The listening socket, the set of live connections, the flush round and housekeeping, all on one
// io_context run by one thread.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "server/relay/counters.hpp"
#include "server/relay/hub.hpp"
#include "server/relay/options.hpp"

namespace relay {

class Connection;

class Server {
public:
    Server(boost::asio::io_context& io, const Options& options, Counters& counters);
    ~Server();

    // Binds and listens; false and a reason when the address cannot be used.
    bool listen(std::string& error);
    unsigned short port() const;

    void start();
    // Stops accepting and closes every connection.
    void stop();

    Hub& hub() { return hub_; }
    Counters& counters() { return counters_; }
    std::span<char> readBuffer() { return readBuffer_; }

    // Asks for the connection's output to be written at the end of this round of events.
    void wantFlush(std::shared_ptr<Connection> connection);
    void forget(Connection& connection);

    // The process's unsent output, kept by the connections.
    void addUnsent(std::size_t bytes);
    void removeUnsent(std::size_t bytes);
    // Over the output budget: condemns the connections holding the most until well under it.
    void keepOutputBudget();

    // Connections whose output the socket refused and that have not drained since.
    void startDraining(Connection& connection);
    void stopDraining(Connection& connection);

private:
    void accept();
    void scheduleTick();
    void flushAll();
    void cutStalled(Hub::Clock::time_point now);

    boost::asio::io_context& io_;
    Options options_;
    Counters& counters_;
    Hub hub_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer tick_;
    boost::asio::steady_timer acceptRetry_;
    std::vector<char> readBuffer_;
    std::unordered_map<Connection*, std::shared_ptr<Connection>> connections_;
    std::vector<std::shared_ptr<Connection>> dirty_;
    std::vector<std::shared_ptr<Connection>> flushing_;
    std::unordered_set<Connection*> draining_;
    bool flushPosted_ = false;
    bool stopped_ = false;
};

}  // namespace relay
