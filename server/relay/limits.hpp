#pragma once
// What one connection may cost the others: the relay's limits in one place, so the server, the
// routing and the tests read the same numbers.

#include <chrono>
#include <cstddef>

#include "server/relay/token_bucket.hpp"

namespace relay {

struct Limits {
    // IDs and channel names, in bytes, as the web backend limits IDs.
    std::size_t maxIdBytes = 64;
    std::size_t maxChannelBytes = 64;

    // The online list is answered at most this often per connection (the game asks every 30 s),
    // and not at all while the asker has more than `answerBacklog` bytes it has not taken.
    std::chrono::steady_clock::duration onlineListInterval = std::chrono::seconds(1);
    std::size_t answerBacklog = 64 * 1024;

    // What one connection may publish to others on the lobby and the matchmaking channel (the game
    // sends a few short messages a second at most). The excess is dropped and counted.
    Rate publishMessages{10, 40};
    Rate publishBytes{4 * 1024, 16 * 1024};

    // What the relay passes on to one lobby connection from all the others together, its own
    // answers aside. The game reads its lobby 2 kB a second in a game scene (40 kB in the hub), and
    // acts only on messages addressed to it, a few a minute, most under 100 bytes. So addressed
    // messages get a budget under that pace, split evenly between their senders' addresses (an
    // invitation passes while fewer than about a hundred addresses send the player at once), and
    // the rest (no game client reads them) a small budget of their own. The excess is dropped and
    // counted.
    Rate lobbyAddressedIn{1536, 12 * 1024};
    Rate lobbyOtherIn{256, 2048};

    // Subscribes per connection: each may leave a room record behind for a while.
    Rate subscribes{1, 20};

    // A room connection heard from within this time keeps its ID there against a second
    // connection with the same ID (the game pings every 2 s and gives up after 20 s).
    std::chrono::steady_clock::duration presenceLimit = std::chrono::seconds(20);

    // Output: a connection is cut when its unsent output passes `maxUnsent` or has not drained
    // for `drainDeadline`; the whole process keeps `outputBudget` bytes of unsent output at
    // most, cutting the connections with the most first.
    std::size_t maxUnsent = 4 * 1024 * 1024;
    std::chrono::steady_clock::duration drainDeadline = std::chrono::seconds(5);
    std::size_t outputBudget = 64 * 1024 * 1024;

    // Frames handled for one connection before the others get their turn.
    int framesPerTurn = 32;
};

}  // namespace relay
