/*
 * Lets engine sources reach private members of objects and behaviours through static accessors,
 * without widening the public interface. Most return references to the members themselves, so a
 * caller can write as well as read, and nothing is checked or notified on the way.
 */
#pragma once
// Access to the private state of objects and behaviours for the engine's own sources.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/object.hpp"

namespace engine {

struct Object::Internal {
    static bool& persistent(Object& o) { return o.persistent_; }
    static bool& destroyed(Object& o) { return o.destroyed_; }
    static Object*& parent(Object& o) { return o.parent_; }
    static std::vector<std::unique_ptr<Object>>& children(Object& o) { return o.children_; }
    static std::vector<std::unique_ptr<Behaviour>>& behaviours(Object& o) { return o.behaviours_; }
    // The return type is deduced, so the container's type is spelled out only where the member is
    // declared.
    static auto& cloners(Object& o) { return o.cloners_; }
    static LifeToken& life(Object& o) { return o.life_; }
    static const Object& constRef(const Object& o) { return o; }
    // The const overloads let code holding a read-only object look through its lists without being
    // able to add or remove entries.
    static const std::vector<std::unique_ptr<Object>>& children(const Object& o) { return o.children_; }
    static const std::vector<std::unique_ptr<Behaviour>>& behaviours(const Object& o) {
        return o.behaviours_;
    }
    static const auto& cloners(const Object& o) { return o.cloners_; }
    // Ownership of the behaviour passes to the object. The cloner is a plain function pointer, so
    // it cannot carry captured state.
    static Behaviour* attach(Object& o, std::unique_ptr<Behaviour> b,
                             std::unique_ptr<Behaviour> (*cloner)(const Behaviour&)) {
        return o.attach(std::move(b), cloner);
    }
};

struct Behaviour::Internal {
    static Object*& object(Behaviour& b) { return b.object_; }
    static bool& started(Behaviour& b) { return b.started_; }
    static bool& destroyed(Behaviour& b) { return b.destroyed_; }
    static bool& tornDown(Behaviour& b) { return b.tornDown_; }
    static LifeToken& life(Behaviour& b) { return b.life_; }
    // Writing this flag runs no callback; syncLive and teardownBehaviour pair the change with
    // onEnable or onDisable.
    static bool& live(Behaviour& b) { return b.live_; }
};

}  // namespace engine
