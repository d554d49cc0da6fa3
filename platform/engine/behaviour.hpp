#pragma once
// The base of every scene controller and component. A behaviour lives on an object
// (obj->addBehaviour<T>(...)); its routines and timed calls belong to it and end with it.

#include <functional>
#include <string>

#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace engine {

class Object;

class Behaviour {
public:
    Behaviour() = default;
    Behaviour(const Behaviour&) {}  // a copy (instantiate) starts fresh: unstarted, no routines
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour();

    // Inside addBehaviour / instantiate, once the object is set.
    virtual void awake() {}
    // Before the first update, in the first frame in which the behaviour is enabled and its object
    // active.
    virtual void start() {}
    // Once a frame while enabled and the object is active in the hierarchy.
    virtual void update() {}
    // The app goes to the background (true) or comes back (false); every behaviour hears it.
    virtual void onPause(bool /*paused*/) {}
    // When the behaviour or its object is destroyed, or its scene unloads.
    virtual void onDestroy() {}
    // Each time the behaviour becomes enabled on an object active in the hierarchy (after awake()
    // when added to an active object, when its object or an ancestor is shown, when setEnabled
    // (true)), and each time that ends (hidden, setEnabled(false), and before onDestroy). An
    // object that is hidden also stops all routines of its behaviours.
    virtual void onEnable() {}
    virtual void onDisable() {}

    Object* gameObject() const { return object_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }
    bool started() const { return started_; }

    // Resumable routines. The first step runs inside the call. A name lets stopRoutine(name) find
    // it ("Timer", "ReceiveData"); several running routines may share a name. The returned id is
    // 0 when the routine already finished inside the call. Any of these may be called from inside
    // a routine, including the routine stopping itself: it then runs on to its next co_await and
    // is never resumed.
    RoutineId startRoutine(Routine routine);
    RoutineId startRoutine(const std::string& name, Routine routine);
    void stopRoutine(const std::string& name);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineId id) const;
    bool isRoutineRunning(const std::string& name) const;

    // Timed calls on game time, keyed by method name. Several calls may share a name;
    // cancelInvoke(name) cancels them all. A repeat runs at most once a frame; cancelling it inside
    // its own call stops it. isInvoking is false inside a one-shot call's own run.
    void invoke(const std::string& name, double delay, std::function<void()> fn);
    void invokeRepeating(const std::string& name, double first, double period, std::function<void()> fn);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;
    bool isInvoking() const;

    // True when another live persistent object (dontDestroyOnLoad) has the same name as this
    // behaviour's object: the later copy of a persistent singleton destroys itself on that.
    bool anotherPersistentWithMyName() const;

    Ref<Behaviour> ref() { return Ref<Behaviour>(this, life_); }
    const LifeToken& lifeToken() const { return life_; }

    struct Internal;

private:
    friend struct Internal;
    friend class Object;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;
    bool tornDown_ = false;
    bool live_ = false;  // onEnable ran and onDisable has not
    LifeToken life_;
};

// A Ref to a behaviour of a derived type.
template <class T>
Ref<T> refTo(T* b) {
    if (!b) return {};
    return Ref<T>(b, b->lifeToken());
}

}  // namespace engine
