#pragma once
// Who is on the lobby channel, by Player ID: the online count and list, and where addressed lobby
// messages go. An ID is on the lobby through one connection at a time.

#include <map>
#include <string>
#include <string_view>

#include "server/relay/peer.hpp"

namespace relay {

class Lobby {
public:
    void join(Peer& peer);
    void leave(Peer& peer);

    std::size_t distinctIds() const { return byId_.size(); }

    // The frame of "PR|" followed by "<ID>#" for every ID on the lobby. Built once per change of
    // the set of IDs, however often it is asked for.
    const std::string& onlineListFrame();

    // The lobby connection of one ID; null when the ID is not on the lobby.
    Peer* connectionOf(std::string_view id) const;

private:
    std::map<std::string, Peer*, std::less<>> byId_;
    std::string listFrame_;
    bool listStale_ = true;
};

}  // namespace relay
