#pragma once
// What one lobby connection is sent by the others, bounded: a budget of bytes a second for all its
// senders together, of which each sender (a peer address: IDs and connections cost nothing) gets
// a fair share. A sender heard from lately may not take the budget below a reserve, which is left
// to senders that have been quiet. A crowd of senders, each within its own publish limit, can
// then neither bury the receiver nor crowd out a sender it has not heard from lately.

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

    struct Shape {
        Rate budget;         // for all senders together
        double senderBurst;  // what a quiet sender may send at once
        double reserve;      // what senders heard from lately leave in the budget
    };

    // Whether `bytes` from `sender` fit the budget and the sender's share; taken when they do.
    bool take(std::string_view sender, double bytes, const Shape& shape, Clock::time_point now);

    // Forgets the senders whose share has filled up again: they are as good as new.
    void forgetQuiet(const Shape& shape, Clock::time_point now);

    std::size_t senders() const { return from_.size(); }

private:
    static Rate shareOf(const Shape& shape, std::size_t senders);

    TokenBucket budget_;
    std::map<std::string, TokenBucket, std::less<>> from_;
};

}  // namespace relay
