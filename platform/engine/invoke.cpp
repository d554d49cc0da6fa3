// Timed calls on game time.

#include <algorithm>

#include "platform/engine/detail/internal.hpp"
#include "platform/engine/detail/world.hpp"

namespace engine::detail {

namespace {
// Lets a call count as due when summed frame times fall just short, as at time 0.9999995 for due
// time 1.
constexpr double kClockSlack = 1e-6;

bool madeThisStep(const InvokeEntry& e) {
    auto& w = world();
    return e.madeFrame == w.frame && e.madePhase == Phase::Invokes;
}
}  // namespace

void runDueInvokes() {
    auto& w = world();
    std::vector<InvokeEntry*> due;
    for (auto& e : w.invokes) {
        if (e->cancelled || madeThisStep(*e)) continue;
        if (!e->owner || e->owner->isDestroyed()) continue;
        if (w.time + kClockSlack >= e->due) due.push_back(e.get());
    }
    std::stable_sort(due.begin(), due.end(), [](const InvokeEntry* a, const InvokeEntry* b) {
        return a->due < b->due || (a->due == b->due && a->id < b->id);
    });
    // Entries are erased only when the outermost run ends, because a nested run could otherwise
    // free entries that the outer due list still points to.
    ++w.invokeDepth;
    for (InvokeEntry* e : due) {
        if (e->cancelled || !e->owner || e->owner->isDestroyed()) continue;
        // A copy: the entry may be cancelled (and its function dropped) by the call itself.
        std::function<void()> fn = e->fn;
        if (e->repeating) {
            // Counting from the due time rather than from now keeps lateness from adding up: due
            // 1.0, period 0.5, run at 1.02, next due 1.5.
            e->due += std::max(e->period, 0.0);
            if (e->period <= 0) e->due = w.time;  // every frame
        } else {
            e->cancelled = true;
        }
        if (fn) fn();
    }
    --w.invokeDepth;
    if (w.invokeDepth == 0) {
        std::erase_if(w.invokes, [](const auto& e) { return e->cancelled; });
    }
}

// Only marks entries, so a running call may use it; runDueInvokes erases them later. A null name
// cancels all of the owner's calls.
void cancelInvokes(Behaviour* owner, const std::string* name) {
    for (auto& e : world().invokes) {
        if (e->owner != owner) continue;
        if (name && e->name != *name) continue;
        e->cancelled = true;
    }
}

void killAllInvokes() {
    world().invokes.clear();
}

}  // namespace engine::detail
