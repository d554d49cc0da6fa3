#include "server/relay/lobby.hpp"

#include "platform/wire/frames.hpp"

namespace relay {

void Lobby::join(Peer& peer) {
    if (byId_.insert_or_assign(peer.id, &peer).second) listStale_ = true;
}

void Lobby::leave(Peer& peer) {
    auto it = byId_.find(peer.id);
    if (it == byId_.end() || it->second != &peer) return;
    byId_.erase(it);
    listStale_ = true;
}
const std::string& Lobby::onlineListFrame() {
    if (!listStale_) return listFrame_;
    std::string text = "PR|";
    for (const auto& [id, peers] : byId_) {
        text += id;
        text += '#';
    }
    listFrame_.clear();
    wire::appendMessage(listFrame_, text);
    listStale_ = false;
    return listFrame_;
}

Peer* Lobby::connectionOf(std::string_view id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

}  // namespace relay
