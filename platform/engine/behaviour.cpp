/*
 * Ties a behaviour's routines, timed calls and enable callbacks to its lifetime. The scheduling
 * methods keep nothing in the behaviour itself: they add to or search the world's shared lists,
 * where an entry belongs to a behaviour through its raw owner pointer. syncLive compares the
 * wanted state with the live flag and fires onEnable or onDisable on a change, and
 * teardownBehaviour ends it all once, after which syncLive does nothing.
 */
#include "platform/engine/behaviour.hpp"

#include "platform/engine/detail/internal.hpp"
#include "platform/engine/detail/world.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"

namespace engine {

Behaviour::~Behaviour() {
    life_.expire();
    // Normally torn down already; an engine reset or a failed attach may free it directly.
    if (!tornDown_) {
        // The world's lists hold raw owner pointers, so this behaviour's entries must be ended
        // before its memory goes. onDestroy is not called from here, because the derived part no
        // longer exists in a base destructor.
        detail::stopRoutines(this, nullptr, 0);
        detail::cancelInvokes(this, nullptr);
    }
}

RoutineId Behaviour::startRoutine(Routine routine) {
    return detail::startRoutine(this, "", std::move(routine));
}

RoutineId Behaviour::startRoutine(const std::string& name, Routine routine) {
    return detail::startRoutine(this, name, std::move(routine));
}

void Behaviour::stopRoutine(const std::string& name) {
    detail::stopRoutines(this, &name, 0);
}

void Behaviour::stopRoutine(RoutineId id) {
    // Id 0 with no name is how stopAllRoutines asks for everything, so the 0 that startRoutine
    // returns for an already finished routine must not get through.
    if (id != 0) detail::stopRoutines(this, nullptr, id);
}

void Behaviour::stopAllRoutines() {
    detail::stopRoutines(this, nullptr, 0);
}

bool Behaviour::isRoutineRunning(RoutineId id) const {
    for (const auto& st : detail::world().routines) {
        // A finished or stopped routine can stay in the list until the next sweep, so finding the
        // id is not enough.
        if (st->id == id && st->owner == this) return !st->dead && !st->stopped;
    }
    return false;
}

bool Behaviour::isRoutineRunning(const std::string& name) const {
    for (const auto& st : detail::world().routines) {
        if (st->owner == this && st->name == name && !st->dead && !st->stopped) return true;
    }
    return false;
}

namespace {
void addInvoke(Behaviour* owner, const std::string& name, double first, double period, bool repeating,
               std::function<void()> fn) {
    auto& w = detail::world();
    auto e = std::make_unique<detail::InvokeEntry>();
    e->id = w.nextInvokeId++;
    e->owner = owner;
    e->name = name;
    // A negative delay counts as 0: asked for at time 2.0 with -1, the call is due at 2.0.
    e->due = w.time + std::max(first, 0.0);
    e->period = period;
    e->repeating = repeating;
    e->madeFrame = w.frame;
    e->madePhase = w.phase;
    e->fn = std::move(fn);
    w.invokes.push_back(std::move(e));
}
}  // namespace

void Behaviour::invoke(const std::string& name, double delay, std::function<void()> fn) {
    addInvoke(this, name, delay, 0, false, std::move(fn));
}

void Behaviour::invokeRepeating(const std::string& name, double first, double period,
                                std::function<void()> fn) {
    addInvoke(this, name, first, period, true, std::move(fn));
}

void Behaviour::cancelInvoke(const std::string& name) {
    detail::cancelInvokes(this, &name);
}

void Behaviour::cancelInvoke() {
    detail::cancelInvokes(this, nullptr);
}

bool Behaviour::isInvoking(const std::string& name) const {
    for (const auto& e : detail::world().invokes) {
        if (e->owner == this && !e->cancelled && e->name == name) return true;
    }
    return false;
}

bool Behaviour::isInvoking() const {
    for (const auto& e : detail::world().invokes) {
        if (e->owner == this && !e->cancelled) return true;
    }
    return false;
}

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    detail::syncLive(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

bool Behaviour::anotherPersistentWithMyName() const {
    if (!object_) return false;
    // The name comes from this object, but the root of its tree is what goes with it into the
    // search, even when the object is a deep child.
    const Object* root = object_;
    while (root->parent()) root = root->parent();
    return persistentExists(object_->name(), root);
}

namespace detail {

void syncLive(Behaviour* b) {
    if (Behaviour::Internal::tornDown(*b)) return;
    bool& live = Behaviour::Internal::live(*b);
    const bool should = b->isActiveAndEnabled();
    if (should == live) return;
    // Set before the callback, so a setEnabled(false) inside onEnable sees a live behaviour and
    // fires onDisable at once, and a repeated sync does nothing.
    live = should;
    if (should) {
        b->onEnable();
    } else {
        b->onDisable();
    }
}

void teardownBehaviour(Behaviour* b) {
    if (Behaviour::Internal::tornDown(*b)) return;
    if (Behaviour::Internal::live(*b)) {
        Behaviour::Internal::live(*b) = false;
        b->onDisable();
    }
    // Marked before onDestroy runs, so a teardown or syncLive reached from inside that handler
    // returns at once.
    Behaviour::Internal::tornDown(*b) = true;
    Behaviour::Internal::destroyed(*b) = true;
    Behaviour::Internal::life(*b).expire();
    b->onDestroy();
    // After onDestroy, so that routines and timed calls the handler itself starts are ended too.
    stopRoutines(b, nullptr, 0);
    cancelInvokes(b, nullptr);
}

}  // namespace detail
}  // namespace engine
