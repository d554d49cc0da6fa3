#pragma once
// One client connection as the routing side sees it. The network side owns the object and turns
// delivered frames into socket writes; the hub owns the subscription fields.

#include <cstddef>
#include <string>
#include <string_view>

namespace relay {

enum class ChannelRole { Lobby, Matchmaking, Room };

class Peer {
public:
    virtual ~Peer() = default;

    // Queues one encoded message frame for this connection. Never re-enters the hub.
    virtual void deliver(std::string_view frame) = 0;

    bool subscribed() const { return !channel.empty(); }

    // Written by the hub only.
    std::string channel;  // empty until a subscribe is accepted
    std::string id;       // the subscriber's Player ID
    ChannelRole role = ChannelRole::Room;
    std::size_t slot = 0;  // index in the channel's member list
};

}  // namespace relay
