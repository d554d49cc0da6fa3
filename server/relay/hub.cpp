#include "server/relay/hub.hpp"

#include <charconv>

#include "platform/wire/frames.hpp"

namespace relay {

namespace {

// With a "|" separator these kinds go to the connections of the ID in field 2 and not to the whole
// lobby.
bool isAddressedLobbyKind(std::string_view kind) {
    return kind == "GmZ" || kind == "CnGmZ" || kind == "OdPr" || kind == "DP";
}

// Kinds only the relay sends; a client sending one would be forging relay answers.
bool isRelayOnly(const MessageForm& form) {
    // A bare "MPo" or "Hi" is refused as well; just the "#" form may come from a client.
    if (form.kind == "MPo" || form.kind == "Hi") return form.separator != '#';
    // Bare "BR" and "PR" are the client's questions, which onLobby() answers with the "|" form.
    if (form.kind == "BR" || form.kind == "PR") return form.separator == '|';
    return false;
}

// The sender a message claims, when its form carries one. "JPr#<message>" carries the sender of
// the message it acknowledges, not its own.
bool claimsOtherSender(const MessageForm& form, std::string_view id) {
    // Without a separator there is no sender field to compare, so a bare "PR" passes.
    if (form.separator == 0) return false;
    if (form.separator == '#' && form.kind == "JPr") return false;
    // A missing field compares unequal to the ID, so a text with a separator but no sender is
    // refused too.
    return form.field(1) != id;
}

std::optional<long> readNumber(std::optional<std::string_view> text) {
    if (!text || text->empty()) return std::nullopt;
    long value = 0;
    const char* end = text->data() + text->size();
    auto [p, ec] = std::from_chars(text->data(), end, value);
    // from_chars stops at the first character it cannot use: for "12x" it reads 12 and p stays
    // short of the end, so the text is refused.
    if (ec != std::errc() || p != end) return std::nullopt;
    // The bounds keep the subtraction in Matchmaker::suits() from overflowing: two levels differ
    // by at most 2000000, which fits a long.
    if (value < -1000000 || value > 1000000) return std::nullopt;
    return value;
}

// The relay writes IDs back inside its own frames (the online list); a marker in one would end
// such a frame early and let the rest of the ID pass for a frame of its own.
bool holdsMarker(std::string_view text) {
    for (std::string_view marker :
         {wire::kMessageStart, wire::kMessageEnd, wire::kSubscribeStart, wire::kSubscribeEnd})
        if (text.find(marker) != std::string_view::npos) return true;
    return false;
}

std::string idKey(std::string_view channel, std::string_view id) {
    std::string key(channel);
    key += '|';
    key += id;
    return key;
}

ChannelRole roleOf(std::string_view channel) {
    if (channel == kLobbyChannel) return ChannelRole::Lobby;
    if (channel == kMatchmakingChannel) return ChannelRole::Matchmaking;
    return ChannelRole::Room;
}

}  // namespace

// Members are built in the order the class declares them: config_ must come before rooms_ and
// matchmaker_, which are built from it, and rooms_ before matchmaker_, which keeps a reference to
// it.
Hub::Hub(HubConfig config, Counters& counters)
    : config_(std::move(config)),
      counters_(counters),
      rooms_(config_.roomKeep),
      matchmaker_(rooms_, config_.repairBlock) {}

void Hub::subscribe(Peer& peer, std::string_view text, Clock::time_point now) {
    ++counters_.framesIn;
    peer.lastHeard = now;
    const auto target = wire::splitSubscribe(text);
    if (peer.subscribed() && peer.channel == target.channel && peer.id == target.id) return;
    if (!peer.subscribes.take(config_.limits.subscribes, 1, now)) {
        counters_.drop(Drop::SubscribeLimit);
        return;
    }
    leave(peer);
    if (!validTarget(target)) return;

    const ChannelRole role = roleOf(target.channel);
    if (role == ChannelRole::Room && !rooms_.admit(target.channel, target.id, now)) {
        counters_.drop(Drop::RoomRefused);
        return;
    }
    if (!takeId(peer, target, role, now)) {
        counters_.drop(Drop::IdTaken);
        // A reconnect whose old connection is dead but not yet found so would otherwise stay
        // off the lobby: the game subscribes once per connection.
        if (role != ChannelRole::Room) {
            const std::string key = idKey(target.channel, target.id);
            auto [it, fresh] = waiting_.try_emplace(key, &peer);
            if (!fresh) {
                it->second->waitChannel.clear();
                it->second->waitId.clear();
                it->second = &peer;
            }
            peer.waitChannel.assign(target.channel);
            peer.waitId.assign(target.id);
        }
        return;
    }
    enter(peer, target.channel, target.id, role);
}

void Hub::enter(Peer& peer, std::string_view channel, std::string_view id, ChannelRole role) {
    peer.channel.assign(channel);
    peer.id.assign(id);
    peer.role = role;
    auto& list = members_[peer.channel];
    peer.slot = list.size();
    list.push_back(&peer);
    holders_[idKey(channel, id)] = &peer;
    if (role == ChannelRole::Lobby) lobby_.join(peer);
}

// Counts the drop itself, so the caller just returns on false.
bool Hub::validTarget(const wire::SubscribeTarget& target) {
    // "|" and "#" separate message fields; an ID holding one would corrupt the online list and
    // could spell a made room's name.
    if (target.channel.empty() || target.id.empty() ||
        target.id.find_first_of("|#") != std::string_view::npos || holdsMarker(target.id) ||
        holdsMarker(target.channel)) {
        counters_.drop(Drop::BadSubscribe);
        return false;
    }
    // The relay writes IDs back in its answers; long ones would multiply every online list.
    if (target.id.size() > config_.limits.maxIdBytes ||
        target.channel.size() > config_.limits.maxChannelBytes) {
        counters_.drop(Drop::TooLong);
        return false;
    }
    return true;
}

bool Hub::takeId(Peer& newcomer, const wire::SubscribeTarget& target, ChannelRole role,
                 Clock::time_point now) {
    auto it = holders_.find(idKey(target.channel, target.id));
    if (it == holders_.end() || it->second == &newcomer) return true;
    Peer* holder = it->second;
    // A reconnect while the old connection is still open on the relay's side (its close not read
    // yet, or a dead network path) must not lock the player out for good.
    const bool silent = role == ChannelRole::Room && now - holder->lastHeard >= config_.limits.presenceLimit;
    if (!holder->hungUp() && !silent) return false;
    // The newcomer takes the ID itself: nobody waiting for it is let in in between.
    auto waiter = waiting_.find(it->first);
    if (waiter != waiting_.end() && waiter->second != &newcomer) {
        waiter->second->waitChannel.clear();
        waiter->second->waitId.clear();
        waiting_.erase(waiter);
    }
    leave(*holder);
    holder->evict(Drop::Replaced);
    return true;
}

bool Hub::mayPublish(Peer& peer, std::string_view text, Clock::time_point now) {
    const Limits& limits = config_.limits;
    const auto bytes = static_cast<double>(text.size());
    // Both allowances are checked before either is charged, so a message refused for its bytes
    // does not use up one of the peer's messages.
    if (!peer.publishMessages.allows(limits.publishMessages, 1, now) ||
        !peer.publishBytes.allows(limits.publishBytes, bytes, now)) {
        counters_.drop(Drop::PublishLimit);
        return false;
    }
    peer.publishMessages.take(limits.publishMessages, 1, now);
    peer.publishBytes.take(limits.publishBytes, bytes, now);
    return true;
}

void Hub::leave(Peer& peer) {
    if (!peer.waitChannel.empty()) {
        auto it = waiting_.find(idKey(peer.waitChannel, peer.waitId));
        if (it != waiting_.end() && it->second == &peer) waiting_.erase(it);
        peer.waitChannel.clear();
        peer.waitId.clear();
    }
    if (!peer.subscribed()) return;
    auto it = members_.find(peer.channel);
    if (it != members_.end()) {
        auto& list = it->second;
        if (peer.slot < list.size() && list[peer.slot] == &peer) {
            list[peer.slot] = list.back();
            list[peer.slot]->slot = peer.slot;
            list.pop_back();
        }
        if (list.empty()) members_.erase(it);
    }
    const std::string key = idKey(peer.channel, peer.id);
    auto held = holders_.find(key);
    if (held != holders_.end() && held->second == &peer) holders_.erase(held);
    if (peer.role == ChannelRole::Lobby) lobby_.leave(peer);
    if (peer.role == ChannelRole::Matchmaking) matchmaker_.leave(peer);
    const ChannelRole role = peer.role;
    peer.channel.clear();
    peer.id.clear();

    auto waiter = waiting_.find(key);
    if (waiter == waiting_.end()) return;
    Peer& next = *waiter->second;
    waiting_.erase(waiter);
    const std::string channel = std::move(next.waitChannel), id = std::move(next.waitId);
    next.waitChannel.clear();
    next.waitId.clear();
    enter(next, channel, id, role);
}

void Hub::disconnect(Peer& peer) {
    leave(peer);
}

void Hub::message(Peer& peer, std::string_view text, Clock::time_point now) {
    ++counters_.framesIn;
    // Even a message dropped below counts as a sign of life, which protects the peer's ID in
    // takeRoomId().
    peer.lastHeard = now;
    if (!peer.subscribed()) {
        counters_.drop(Drop::NotSubscribed);
        return;
    }
    const MessageForm form = readForm(text);
    if (isRelayOnly(form)) {
        counters_.drop(Drop::RelayOnlyKind);
        return;
    }
    if (claimsOtherSender(form, peer.id)) {
        counters_.drop(Drop::SenderMismatch);
        return;
    }
    switch (peer.role) {
        case ChannelRole::Lobby:
            onLobby(peer, form, now);
            break;
        case ChannelRole::Matchmaking:
            // Here the limit covers searches and withdrawals too, not just texts passed on to
            // others.
            if (mayPublish(peer, text, now)) onMatchmaking(peer, form, now);
            break;
        case ChannelRole::Room:
            broadcast(peer.channel, text);
            break;
    }
}

void Hub::onLobby(Peer& peer, const MessageForm& form, Clock::time_point now) {
    if (form.separator == 0 && form.kind == "BR") {
        sendTo(peer,
               "BR|" + std::to_string(lobby_.distinctIds()) + "|" + std::to_string(config_.versionAnnounce));
        return;
    }
    if (form.separator == 0 && form.kind == "PR") {
        const bool tooSoon =
            peer.askedOnlineList && now - peer.lastOnlineList < config_.limits.onlineListInterval;
        if (tooSoon || peer.backlog() > config_.limits.answerBacklog) {
            counters_.drop(Drop::OnlineListLimit);
            return;
        }
        peer.askedOnlineList = true;
        peer.lastOnlineList = now;
        peer.deliver(lobby_.onlineListFrame());
        ++counters_.framesOut;
        return;
    }
    if (form.kind == "OV" || form.kind == "V") return;  // keep-alive and reconnect notice
    if (!mayPublish(peer, form.text, now)) return;
    if (form.separator == '|' && isAddressedLobbyKind(form.kind)) {
        const auto to = form.field(2);
        if (!to) {
            counters_.drop(Drop::BadRequest);
            return;
        }
        if (Peer* target = lobby_.connectionOf(*to)) sendOnLobby(peer, *target, form.text, now);
        return;
    }
    broadcastOnLobby(form.text, now);
}

void Hub::onMatchmaking(Peer& peer, const MessageForm& form, Clock::time_point now) {
    if (form.separator == '|' && form.kind == "MO") {
        // "MO|p1|40|5" asks for an opponent of level 35 to 45; field 1 is the sender, already
        // checked in message().
        const auto level = readNumber(form.field(2));
        const auto range = readNumber(form.field(3));
        if (!level || !range) {
            counters_.drop(Drop::BadRequest);
            return;
        }
        auto pairing = matchmaker_.offer(peer, *level, *range, now);
        if (!pairing) return;
        ++counters_.pairings;
        const std::string text = "MPo|" + pairing->firstId + "|" + pairing->secondId + "|" + pairing->room;
        sendTo(*pairing->first, text);
        sendTo(*pairing->second, text);
        return;
    }
    // "IZ" counts in any form, "Od" only with "|"; other forms of "Od" are broadcast below.
    if ((form.separator == '|' && form.kind == "Od") || form.kind == "IZ") {
        matchmaker_.withdraw(peer.id);
        return;
    }
    broadcast(peer.channel, form.text);
}

// The text must not point into frame_, which is cleared before the text is read.
void Hub::sendTo(Peer& peer, std::string_view text) {
    frame_.clear();
    wire::appendMessage(frame_, text);
    peer.deliver(frame_);
    ++counters_.framesOut;
}

// Encodes once and gives the same frame to each member, the sender included. deliver() must not
// lead back into leave(), which would change the list during the loop.
void Hub::broadcast(const std::string& channel, std::string_view text) {
    auto it = members_.find(channel);
    if (it == members_.end()) return;
    frame_.clear();
    wire::appendMessage(frame_, text);
    for (Peer* member : it->second) member->deliver(frame_);
    counters_.framesOut += it->second.size();
}

void Hub::sendOnLobby(const Peer& from, Peer& to, std::string_view text, Clock::time_point now) {
    frame_.clear();
    wire::appendMessage(frame_, text);
    if (!to.addressedIn.take(from.address, static_cast<double>(frame_.size()),
                             config_.limits.lobbyAddressedIn, now)) {
        counters_.drop(Drop::ReceiverLimit);
        return;
    }
    to.deliver(frame_);
    ++counters_.framesOut;
}

void Hub::broadcastOnLobby(std::string_view text, Clock::time_point now) {
    auto it = members_.find(std::string(kLobbyChannel));
    if (it == members_.end()) return;
    frame_.clear();
    wire::appendMessage(frame_, text);
    const auto bytes = static_cast<double>(frame_.size());
    for (Peer* member : it->second) {
        if (!member->otherIn.take(config_.limits.lobbyOtherIn, bytes, now)) {
            counters_.drop(Drop::ReceiverLimit);
            continue;
        }
        member->deliver(frame_);
        ++counters_.framesOut;
    }
}

void Hub::tick(Clock::time_point now) {
    if (auto it = members_.find(std::string(kLobbyChannel)); it != members_.end()) {
        for (Peer* member : it->second) member->addressedIn.forgetQuiet(config_.limits.lobbyAddressedIn, now);
    }
    matchmaker_.expire(now);
    rooms_.expire(now, [this](std::string_view room) { return members_.count(std::string(room)) > 0; });
}

}  // namespace relay
