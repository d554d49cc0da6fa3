#pragma once
// A rate limit that allows short bursts: `burst` units at once, refilled at `perSecond`.

#include <algorithm>
#include <chrono>

namespace relay {

struct Rate {
    double perSecond = 0;
    double burst = 0;
};

class TokenBucket {
public:
    using Clock = std::chrono::steady_clock;

    // Takes `cost` units when they are there; a cost above the burst never passes.
    bool take(const Rate& rate, double cost, Clock::time_point now) {
        if (!allows(rate, cost, now)) return false;
        tokens_ -= cost;
        return true;
    }

    // Whether `cost` units are there, taking none.
    bool allows(const Rate& rate, double cost, Clock::time_point now) {
        if (!started_) {
            tokens_ = rate.burst;
            last_ = now;
            started_ = true;
        }
        const double elapsed = std::chrono::duration<double>(now - last_).count();
        if (elapsed > 0) {
            tokens_ = std::min(rate.burst, tokens_ + elapsed * rate.perSecond);
            last_ = now;
        }
        return cost <= tokens_;
    }

private:
    double tokens_ = 0;
    Clock::time_point last_{};
    bool started_ = false;
};

}  // namespace relay
