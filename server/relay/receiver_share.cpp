#include "server/relay/receiver_share.hpp"

namespace relay {

namespace {

Rate partOf(const Rate& budget, std::size_t senders) {
    const auto parts = static_cast<double>(senders + 1);
    return Rate{budget.perSecond / parts, budget.burst / parts};
}

}  // namespace

Rate ReceiverShare::withSlack(const Rate& budget) {
    return Rate{budget.perSecond * 1.25, budget.burst * 1.25};
}

bool ReceiverShare::take(std::string_view sender, double bytes, const Rate& budget, Clock::time_point now) {
    auto it = from_.find(sender);
    const bool known = it != from_.end();
    const Rate part = partOf(budget, from_.size() + (known ? 0 : 1));
    TokenBucket fresh;
    TokenBucket& own = known ? it->second : fresh;
    // The parts add up to the budget only as long as the senders stay the same: as they come and
    // go the sum drifts a little, so the whole is kept too, with room enough to leave the parts
    // alone while they keep near it.
    const Rate whole = withSlack(budget);
    if (!own.allows(part, bytes, now) || !all_.allows(whole, bytes, now)) return false;
    own.take(part, bytes, now);
    all_.take(whole, bytes, now);
    if (!known) from_.emplace(std::string(sender), own);
    return true;
}

void ReceiverShare::forgetQuiet(const Rate& budget, Clock::time_point now) {
    if (from_.empty()) return;
    const Rate part = partOf(budget, from_.size());
    for (auto it = from_.begin(); it != from_.end();) {
        if (it->second.allows(part, part.burst, now))
            it = from_.erase(it);
        else
            ++it;
    }
}

}  // namespace relay
