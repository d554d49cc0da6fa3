#pragma once
// What one lobby connection is sent by the others, bounded: a budget of bytes a second, with a
// burst, for all its senders together, split evenly between the senders heard from lately (a
// sender is a peer address: IDs and connections cost nothing). Each sender's part is its own, so
// a crowd of senders, each within its own publish limit, can neither bury the receiver nor use up
// what another sender may send; one part more than there are senders is kept for a newcomer.

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "server/relay/token_bucket.hpp"

namespace relay {

class ReceiverShare {
public:
    using Clock = std::chrono::steady_clock;

    // Whether `bytes` from `sender` fit the sender's part of `budget`; taken when they do.
    bool take(std::string_view sender, double bytes, const Rate& budget, Clock::time_point now);

    // Forgets the senders whose part has filled up again: they are as good as new.
    void forgetQuiet(const Rate& budget, Clock::time_point now);

    std::size_t senders() const { return from_.size(); }

    // What one receiver is sent in all at most: the budget and a quarter.
    static Rate withSlack(const Rate& budget);

private:
    TokenBucket all_;
    std::map<std::string, TokenBucket, std::less<>> from_;
};

}  // namespace relay
