#pragma once
// One client connection as the routing side sees it. The network side owns the object and turns
// delivered frames into socket writes; the hub owns the subscription fields.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "server/relay/counters.hpp"
#include "server/relay/receiver_share.hpp"
#include "server/relay/token_bucket.hpp"

namespace relay {

enum class ChannelRole { Lobby, Matchmaking, Room };

class Peer {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~Peer() = default;

    // Queues one encoded message frame for this connection. Never re-enters the hub.
    virtual void deliver(std::string_view frame) = 0;

    // Bytes delivered to this connection that it has not taken yet.
    virtual std::size_t backlog() const { return 0; }

    // The client has closed its end, though the relay may not have read that yet.
    virtual bool hungUp() { return false; }

    // The hub has taken the connection off its channel for good; it is closed soon after.
    // Never re-enters the hub.
    virtual void evict(Drop /*reason*/) {}

    bool subscribed() const { return !channel.empty(); }

    // The client's network address, set by the network side: what one sender is on the lobby.
    std::string address;

    // Written by the hub only.
    std::string channel;  // empty until a subscribe is accepted
    std::string id;       // the subscriber's Player ID
    ChannelRole role = ChannelRole::Room;
    std::size_t slot = 0;  // index in the channel's member list
    // A lobby or search subscribe refused while another live connection held the ID: taken up
    // when that connection goes.
    std::string waitChannel, waitId;
    Clock::time_point lastHeard{};
    Clock::time_point lastOnlineList{};
    bool askedOnlineList = false;
    TokenBucket publishMessages, publishBytes, subscribes;
    // What others have sent this connection on the lobby.
    ReceiverShare addressedIn;
    TokenBucket otherIn;
};

}  // namespace relay
