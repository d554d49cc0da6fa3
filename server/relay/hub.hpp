#pragma once
// Routing: subscriptions, channel fan-out, the lobby's answers, matchmaking and the sender checks.
// Knows nothing of sockets; connections hand it frames and it hands frames back through Peer.

#include <chrono>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/wire/frames.hpp"
#include "server/relay/counters.hpp"
#include "server/relay/limits.hpp"
#include "server/relay/lobby.hpp"
#include "server/relay/matchmaker.hpp"
#include "server/relay/message_form.hpp"
#include "server/relay/peer.hpp"
#include "server/relay/room_registry.hpp"

namespace relay {

inline constexpr std::string_view kLobbyChannel = "Tvorka";
inline constexpr std::string_view kMatchmakingChannel = "MPRn";

struct HubConfig {
    int versionAnnounce = 32;
    std::chrono::steady_clock::duration repairBlock = std::chrono::seconds(60);
    std::chrono::steady_clock::duration roomKeep = std::chrono::minutes(5);
    Limits limits;
};

class Hub {
public:
    using Clock = std::chrono::steady_clock;

    Hub(HubConfig config, Counters& counters);

    void subscribe(Peer& peer, std::string_view text, Clock::time_point now);
    void message(Peer& peer, std::string_view text, Clock::time_point now);
    void disconnect(Peer& peer);

    const Limits& limits() const { return config_.limits; }

    // Housekeeping, about once a second.
    void tick(Clock::time_point now);

private:
    void leave(Peer& peer);
    bool validTarget(const wire::SubscribeTarget& target);
    // A room keeps an ID to one live connection; a silent or closed holder gives it up to a
    // newcomer. False when the ID stays taken.
    bool takeRoomId(Peer& newcomer, const wire::SubscribeTarget& target, Clock::time_point now);
    // The message may go out to others from this lobby or matchmaking connection.
    bool mayPublish(Peer& peer, std::string_view text, Clock::time_point now);
    void onLobby(Peer& peer, const MessageForm& form, Clock::time_point now);
    void onMatchmaking(Peer& peer, const MessageForm& form, Clock::time_point now);
    void sendTo(Peer& peer, std::string_view text);
    void broadcast(const std::string& channel, std::string_view text);

    HubConfig config_;
    Counters& counters_;
    std::unordered_map<std::string, std::vector<Peer*>> members_;
    Lobby lobby_;
    RoomRegistry rooms_;
    Matchmaker matchmaker_;
    std::string frame_;  // scratch for one encoded frame
};

}  // namespace relay
