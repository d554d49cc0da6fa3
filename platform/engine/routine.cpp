/*
 * Runs coroutines in steps, driven by the frame loop. startRoutine() puts a state record in
 * world().routines and runs the first step; each co_await stores its wait in that record through
 * await_suspend(). resumeDueRoutines() later resumes the records whose wait is over in the given
 * phase. Ended routines lose their coroutine frame at once, but their records stay, marked dead,
 * until sweepRoutines() runs with no routine on the stack.
 */
#include "platform/engine/routine.hpp"

#include <algorithm>
#include <exception>

#include "platform/engine/detail/internal.hpp"
#include "platform/engine/detail/world.hpp"
#include "platform/engine/log.hpp"

namespace engine {

namespace {
// Timed waits end when the clock is within this of the target, so that 30 frames of 1/30 s make
// exactly one second.
constexpr double kClockSlack = 1e-6;
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown so that the handlers can tell its type. After this returns, the coroutine stops
        // at its final suspend, where resume() sees done() and frees it.
        throw;
    } catch (const std::exception& e) {
        logError(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        logError("routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Wait::await_ready() {
    if (wait_.kind != detail::Wait::Kind::Until) return false;
    return !wait_.predicate || wait_.predicate();
}

void Wait::await_suspend(Routine::Handle h) {
    detail::RoutineState* st = h.promise().state;
    if (!st) return;
    auto& w = detail::world();
    // The co_await operand belongs to the coroutine, so the wait moves into the state, where
    // waitOver() can read it.
    st->wait = std::move(wait_);
    switch (st->wait.kind) {
        case detail::Wait::Kind::GameTime:
            // Until here the target is a duration; it now becomes a clock value: seconds(2) begun
            // at time 10 ends at 12.
            st->wait.target += w.time;
            break;
        case detail::Wait::Kind::RealTime:
            st->wait.target += w.realtime;
            break;
        default:
            break;
    }
    st->waiting = true;
    st->waitFrame = w.frame;
    st->waitPhase = w.phase;
}

Wait seconds(double s) {
    return Wait(detail::Wait{detail::Wait::Kind::GameTime, s, {}});
}
Wait realSeconds(double s) {
    return Wait(detail::Wait{detail::Wait::Kind::RealTime, s, {}});
}
Wait nextFrame() {
    return Wait(detail::Wait{detail::Wait::Kind::NextFrame, 0, {}});
}
Wait endOfFrame() {
    return Wait(detail::Wait{detail::Wait::Kind::EndOfFrame, 0, {}});
}
Wait until(std::function<bool()> condition) {
    return Wait(detail::Wait{detail::Wait::Kind::Until, 0, std::move(condition)});
}

namespace detail {

namespace {

void destroyFrame(RoutineState& st) {
    if (st.handle) {
        Routine::Handle h = st.handle;
        // Cleared before destroy(), because destructors of the coroutine's locals may stop
        // routines and come back here; the empty handle prevents a second destroy.
        st.handle = {};
        h.destroy();
    }
    st.dead = true;
}

void resume(RoutineState& st) {
    auto& w = world();
    st.waiting = false;
    st.running = true;
    // The depth keeps sweepRoutines() from erasing records while a step runs, including steps
    // nested through startRoutine().
    ++w.routineDepth;
    st.handle.resume();
    --w.routineDepth;
    st.running = false;
    // A stop asked for during the step takes effect here, once the coroutine is suspended or
    // finished.
    if (st.handle.done() || st.stopped) destroyFrame(st);
}

bool ownerGone(const RoutineState& st) {
    return !st.owner || st.owner->isDestroyed();
}

bool waitOver(RoutineState& st, Phase phase) {
    auto& w = world();
    using K = detail::Wait::Kind;
    if (phase == Phase::EndOfFrame) {
        if (st.wait.kind != K::EndOfFrame) return false;
        // A wait begun earlier in frame 5 ends in frame 5; one begun during the end-of-frame phase
        // itself has to wait for frame 6.
        return st.waitFrame < w.frame || st.waitPhase < Phase::EndOfFrame;
    }
    if (st.wait.kind == K::EndOfFrame) return false;
    // Keeps a zero or negative timed wait from ending in the frame that began it.
    if (st.waitFrame >= w.frame) return false;
    switch (st.wait.kind) {
        case K::NextFrame:
            return true;
        case K::GameTime:
            return w.time + kClockSlack >= st.wait.target;
        case K::RealTime:
            return w.realtime + kClockSlack >= st.wait.target;
        case K::Until:
            return !st.wait.predicate || st.wait.predicate();
        case K::EndOfFrame:
            return false;
    }
    return false;
}

}  // namespace

RoutineId startRoutine(Behaviour* owner, const std::string& name, Routine routine) {
    if (!routine.valid()) return 0;
    auto& w = world();
    auto st = std::make_unique<RoutineState>();
    st->id = w.nextRoutineId++;
    st->owner = owner;
    st->name = name;
    st->handle = routine.release();
    // Must be set before the first resume: await_suspend() finds the record through the promise
    // and stores nothing without it.
    st->handle.promise().state = st.get();
    RoutineState* raw = st.get();
    w.routines.push_back(std::move(st));
    // The first step may start more routines and make the vector grow; raw stays valid because the
    // vector holds pointers to the records. A routine that finishes in this step returns id 0, the
    // same as an invalid one.
    resume(*raw);
    return raw->dead ? 0 : raw->id;
}

// A null name and an id of 0 each match everything, so passing both stops all routines of the
// owner.
void stopRoutines(Behaviour* owner, const std::string* name, RoutineId id) {
    for (auto& st : world().routines) {
        if (st->dead || st->owner != owner) continue;
        if (name && st->name != *name) continue;
        if (id != 0 && st->id != id) continue;
        if (st->running) {
            st->stopped = true;  // freed when its current step returns
        } else {
            destroyFrame(*st);
        }
    }
}

void resumeDueRoutines(Phase phase) {
    auto& w = world();
    // Routines started during this step are not in the snapshot; their first step already ran.
    std::vector<RoutineState*> due;
    due.reserve(w.routines.size());
    for (auto& st : w.routines) {
        if (!st->dead && !st->running && st->waiting) due.push_back(st.get());
    }
    for (RoutineState* st : due) {
        // Checked again because a routine resumed earlier in this loop may have stopped or
        // finished this one.
        if (st->dead || st->running || !st->waiting || st->stopped) continue;
        if (ownerGone(*st)) continue;
        if (waitOver(*st, phase)) resume(*st);
    }
}

void sweepRoutines() {
    auto& w = world();
    if (w.routineDepth > 0) return;
    std::erase_if(w.routines, [](const auto& st) { return st->dead; });
}

void killAllRoutines() {
    auto& w = world();
    for (auto& st : w.routines) {
        // A running coroutine cannot be destroyed from inside its own step, so it is passed over.
        if (!st->running) destroyFrame(*st);
    }
    sweepRoutines();
}

}  // namespace detail
}  // namespace engine
