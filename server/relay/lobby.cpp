/*
 * Groups lobby connections by ID and caches the encoded online list, which join() and leave() mark
 * stale and onlineListFrame() rebuilds when next asked.
 */
#include "server/relay/lobby.hpp"

#include <algorithm>

#include "platform/wire/frames.hpp"

namespace relay {

void Lobby::join(Peer& peer) {
    auto it = byId_.find(peer.id);
    if (it == byId_.end()) {
        it = byId_.emplace(peer.id, std::vector<Peer*>{}).first;
        // Only a new ID changes the list; a further connection of a known ID leaves the cached
        // frame valid.
        listStale_ = true;
    }
    it->second.push_back(&peer);
}

void Lobby::leave(Peer& peer) {
    auto it = byId_.find(peer.id);
    if (it == byId_.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), &peer), list.end());
    if (list.empty()) {
        byId_.erase(it);
        listStale_ = true;
    }
}

const std::string& Lobby::onlineListFrame() {
    if (!listStale_) return listFrame_;
    std::string text = "PR|";
    // The map is sorted, so "bob" and "ann" give "PR|ann#bob#".
    for (const auto& [id, peers] : byId_) {
        text += id;
        text += '#';
    }
    listFrame_.clear();
    wire::appendMessage(listFrame_, text);
    listStale_ = false;
    return listFrame_;
}

const std::vector<Peer*>& Lobby::connectionsOf(std::string_view id) const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<Peer*> none;
    auto it = byId_.find(id);
    return it == byId_.end() ? none : it->second;
}

}  // namespace relay
