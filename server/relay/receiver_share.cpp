#include "server/relay/receiver_share.hpp"

namespace relay {

// One share more than there are senders stays unclaimed, so the budget fills up again while a
// crowd sends all it may.
Rate ReceiverShare::shareOf(const Shape& shape, std::size_t senders) {
    return Rate{shape.budget.perSecond / static_cast<double>(senders + 1), shape.senderBurst};
}

bool ReceiverShare::take(std::string_view sender, double bytes, const Shape& shape, Clock::time_point now) {
    auto it = from_.find(sender);
    const bool known = it != from_.end();
    const Rate share = shareOf(shape, from_.size() + (known ? 0 : 1));
    TokenBucket fresh;
    TokenBucket& own = known ? it->second : fresh;
    if (!own.allows(share, bytes, now)) return false;
    if (!budget_.allows(shape.budget, bytes + (known ? shape.reserve : 0), now)) return false;
    own.take(share, bytes, now);
    budget_.take(shape.budget, bytes, now);
    if (!known) from_.emplace(std::string(sender), own);
    return true;
}

void ReceiverShare::forgetQuiet(const Shape& shape, Clock::time_point now) {
    if (from_.empty()) return;
    const Rate share = shareOf(shape, from_.size());
    for (auto it = from_.begin(); it != from_.end();) {
        if (it->second.allows(share, shape.senderBurst, now))
            it = from_.erase(it);
        else
            ++it;
    }
}

}  // namespace relay
