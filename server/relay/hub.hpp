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
    // Off its channel, or no longer waiting for one. A connection waiting for the ID it held
    // takes its place.
    void leave(Peer& peer);
    void enter(Peer& peer, std::string_view channel, std::string_view id, ChannelRole role);
    bool validTarget(const wire::SubscribeTarget& target);
    // Every channel keeps an ID to one live connection. A holder that has hung up gives it up to
    // a newcomer at once; in a room so does one silent for the presence limit (the game pings
    // there every 2 s, where on the lobby it can be silent for minutes). False when the ID stays
    // taken.
    bool takeId(Peer& newcomer, const wire::SubscribeTarget& target, ChannelRole role, Clock::time_point now);
    // The message may go out to others from this lobby or matchmaking connection.
    bool mayPublish(Peer& peer, std::string_view text, Clock::time_point now);
    void onLobby(Peer& peer, const MessageForm& form, Clock::time_point now);
    void onMatchmaking(Peer& peer, const MessageForm& form, Clock::time_point now);
    void sendTo(Peer& peer, std::string_view text);
    void broadcast(const std::string& channel, std::string_view text);
    // From one lobby client to others, within what each receiver may be sent.
    void sendOnLobby(const Peer& from, Peer& to, std::string_view text, Clock::time_point now);
    void broadcastOnLobby(std::string_view text, Clock::time_point now);

    HubConfig config_;
    Counters& counters_;
    std::unordered_map<std::string, std::vector<Peer*>> members_;
    // Keyed by channel, "|" and ID (IDs never hold "|"): who holds an ID on a channel, and the
    // lobby or search connection refused for it that takes it when the holder goes.
    std::unordered_map<std::string, Peer*> holders_;
    std::unordered_map<std::string, Peer*> waiting_;
    Lobby lobby_;
    RoomRegistry rooms_;
    Matchmaker matchmaker_;
    std::string frame_;  // scratch for one encoded frame
};

}  // namespace relay
