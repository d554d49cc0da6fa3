#include "platform/engine/scene.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/detail/internal.hpp"
#include "platform/engine/detail/world.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/resources.hpp"

namespace engine {

using detail::world;

void registerScene(const std::string& name, SceneSetup setup) {
    // Registering a name again replaces its setup.
    world().scenes[name] = std::move(setup);
}

bool isSceneRegistered(const std::string& name) {
    return world().scenes.count(name) > 0;
}

std::vector<std::string> registeredScenes() {
    std::vector<std::string> out;
    for (auto& [name, setup] : world().scenes) out.push_back(name);
    return out;
}

void clearSceneRegistry() {
    world().scenes.clear();
}

void loadScene(const std::string& name) {
    // Holds one request only: of several calls before the load, the last wins.
    world().pendingScene = name;
}

const std::string& currentSceneName() {
    return world().sceneName;
}

bool sceneLoadPending() {
    return world().pendingScene.has_value();
}

// The parent's child list, or the root list, owns the new object; the returned pointer does not.
Object* createObject(const std::string& name, Object* parent) {
    auto owned = std::make_unique<Object>(name);
    Object* raw = owned.get();
    if (parent) {
        Object::Internal::parent(*raw) = parent;
        Object::Internal::children(*parent).push_back(std::move(owned));
        // The parent's subtree was marked before this child existed, so the child has to be marked
        // separately.
        if (parent->isDestroyed()) detail::markDestroyed(raw);
    } else {
        world().roots.push_back(std::move(owned));
    }
    return raw;
}

std::vector<Object*> findAll(const std::string& name) {
    std::vector<Object*> out;
    detail::walkAll([&](Object* o) {
        if (o->isDestroyed()) return false;
        if (o->name() == name) out.push_back(o);
        return true;
    });
    return out;
}

Object* findActive(const std::string& name) {
    Object* found = nullptr;
    detail::walkAll([&](Object* o) {
        if (found || o->isDestroyed() || !o->activeSelf()) return false;
        if (o->name() == name) found = o;
        return true;
    });
    return found;
}

Object* find(const std::string& name) {
    // An active match wins even over an inactive one that comes earlier in the tree.
    if (Object* o = findActive(name)) return o;
    Object* found = nullptr;
    detail::walkAll([&](Object* o) {
        if (found || o->isDestroyed()) return false;
        if (o->name() == name) found = o;
        return true;
    });
    return found;
}

std::vector<Object*> roots() {
    return detail::orderedRoots();
}

namespace {

// The template's subtree as it is before any copy is made (the copy may go inside it).
void snapshot(const Object* src, int parentIndex, std::vector<std::pair<const Object*, int>>& out) {
    // A parent is listed before its children, so an index refers to an earlier entry: A holding B
    // holding C gives (A, -1), (B, 0), (C, 1).
    out.emplace_back(src, parentIndex);
    const int me = static_cast<int>(out.size()) - 1;
    for (const auto& c : Object::Internal::children(*src)) {
        if (!c->isDestroyed()) snapshot(c.get(), me, out);
    }
}

Object* copyOne(const Object* src, Object* parent) {
    Object* o = createObject(src->name(), parent);
    o->setActive(src->activeSelf());
    o->setPosition(src->position());
    o->setSize(src->size());
    o->setScale(src->scale());
    o->setModal(src->modal(), src->modalBack());
    if (auto* t = src->textPart()) o->text() = *t;
    if (auto* i = src->imagePart()) o->image() = *i;
    // Handlers added in code belong to the template; the copy's owner binds its own.
    if (auto* b = src->buttonPart()) {
        o->button() = *b;
        o->button().removeAllListeners();
    }
    if (auto* t = src->togglePart()) {
        o->toggle() = *t;
        o->toggle().removeAllListeners();
    }
    if (auto* c = src->canvasPart()) o->canvas() = *c;
    return o;
}

}  // namespace

Object* instantiate(const Object* templateObject, Object* parent) {
    if (!templateObject) return nullptr;
    std::vector<std::pair<const Object*, int>> nodes;
    snapshot(templateObject, -1, nodes);
    std::unordered_map<const Object*, Object*> map;
    std::vector<std::pair<const Object*, Object*>> made;
    for (auto& [src, parentIndex] : nodes) {
        // Index -1 marks the top node, which goes under the given parent, or becomes a root when
        // that is null. The other nodes find their copied parent already made.
        Object* under = parentIndex < 0 ? parent : made[static_cast<std::size_t>(parentIndex)].second;
        Object* o = copyOne(src, under);
        map[src] = o;
        made.emplace_back(src, o);
    }
    Object* copy = made.front().second;
    // Only the top object is renamed; copied descendants keep their names, so lookups by name
    // inside the copy still work.
    copy->setName(templateObject->name() + "(Clone)");
    // Toggle check marks inside the copied tree point at their copies.
    for (auto& [src, dst] : map) {
        if (Toggle* t = dst->togglePart(); t && t->graphic) {
            auto it = map.find(t->graphic);
            // A graphic outside the copied tree is not in the map, so the copy goes on sharing the
            // template's.
            if (it != map.end()) t->graphic = it->second;
        }
    }
    // Behaviours last, so that awake() sees the whole copied tree.
    for (auto& [src, dst] : made) {
        const auto& behaviours = Object::Internal::behaviours(*src);
        const auto& cloners = Object::Internal::cloners(*src);
        for (std::size_t i = 0; i < behaviours.size(); ++i) {
            if (behaviours[i]->isDestroyed()) continue;
            // cloners and behaviours run in parallel: entry i of one belongs to entry i of the
            // other.
            if (!cloners[i]) continue;
            auto b = cloners[i](*behaviours[i]);
            // cloneBehaviour() gives null for a type without a copy constructor; the rest of the
            // copy goes on without it.
            if (!b) {
                logWarning("instantiate: a behaviour of \"" + src->name() + "\" cannot be copied");
                continue;
            }
            // Set before attaching, so that the behaviour joins the object with the template's
            // enabled state.
            b->setEnabled(behaviours[i]->enabled());
            Object::Internal::attach(*dst, std::move(b), cloners[i]);
        }
    }
    return copy;
}

namespace detail {

void markDestroyed(Object* o) {
    // Keeps an object from being queued twice. A child destroyed before its parent is still queued
    // beside it, which processDestroys() sorts out.
    if (o->isDestroyed()) return;
    walk(o, [](Object* x) {
        Object::Internal::destroyed(*x) = true;
        Object::Internal::life(*x).expire();
        for (auto& b : Object::Internal::behaviours(*x)) {
            Behaviour::Internal::destroyed(*b) = true;
            Behaviour::Internal::life(*b).expire();
        }
        return true;
    });
    // Only the top of the subtree is queued, since freeing it frees what it owns.
    world().pendingObjects.push_back(o);
}

namespace {

std::vector<std::unique_ptr<Object>>& siblingsOf(Object* o) {
    Object* p = o->parent();
    return p ? Object::Internal::children(*p) : world().roots;
}

void freeObject(Object* o) {
    auto& w = world();
    // Anything under it that is still listed as pending goes with it.
    std::unordered_set<Object*> subtree;
    walk(o, [&](Object* x) {
        subtree.insert(x);
        return true;
    });
    // These lists hold plain pointers, which would dangle once the subtree is freed.
    std::erase_if(w.pendingObjects, [&](Object* p) { return subtree.count(p) > 0; });
    std::erase_if(w.pendingBehaviours, [&](Behaviour* b) { return subtree.count(b->gameObject()) > 0; });
    auto& list = siblingsOf(o);
    auto it = std::find_if(list.begin(), list.end(), [o](const auto& u) { return u.get() == o; });
    if (it != list.end()) {
        // Taken out of the list before it is freed, so destructors that look at the siblings no
        // longer find a half-removed entry.
        std::unique_ptr<Object> owned = std::move(*it);
        list.erase(it);
        owned.reset();
    }
}

}  // namespace

void processDestroys() {
    auto& w = world();
    // Teardown code may destroy more, which the next round picks up. The limit ends a chain that
    // never stops adding; whatever is left stays pending.
    for (int round = 0; round < 1000 && (!w.pendingObjects.empty() || !w.pendingBehaviours.empty());
         ++round) {
        // Moved out first, so that destroys asked for during teardown go into a fresh list and not
        // into the one being walked.
        auto behaviours = std::move(w.pendingBehaviours);
        w.pendingBehaviours.clear();
        for (Behaviour* b : behaviours) {
            Object* o = b->gameObject();
            if (o->isDestroyed()) continue;  // goes with its object below
            teardownBehaviour(b);
            auto& list = Object::Internal::behaviours(*o);
            auto& cloners = Object::Internal::cloners(*o);
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i].get() == b) {
                    std::unique_ptr<Behaviour> owned = std::move(list[i]);
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                    // Both lists lose the same index, or instantiate() would pair behaviours with
                    // the wrong cloners.
                    cloners.erase(cloners.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            }
        }
        auto objects = std::move(w.pendingObjects);
        w.pendingObjects.clear();
        std::unordered_set<Object*> set(objects.begin(), objects.end());
        std::vector<Object*> tops;
        for (Object* o : objects) {
            bool covered = false;
            for (Object* p = o->parent(); p; p = p->parent()) {
                // An object with a pending ancestor is freed along with it. With A and its
                // grandchild C both pending, only A becomes a top.
                if (set.count(p)) covered = true;
            }
            if (!covered && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
        }
        // All tops are torn down before the first is freed, so teardown code in one can still
        // reach objects in another.
        for (Object* o : tops) {
            walk(o, [](Object* x) {
                for (std::size_t i = 0; i < x->behaviourCount(); ++i) teardownBehaviour(x->behaviour(i));
                return true;
            });
        }
        for (Object* o : tops) freeObject(o);
    }
    sweepRoutines();
}

void destroyEverything() {
    auto& w = world();
    // Persistent roots go too, unlike in a scene load.
    for (auto& r : w.roots) markDestroyed(r.get());
    processDestroys();
    w.roots.clear();
}

void processSceneLoad() {
    auto& w = world();
    if (!w.pendingScene) return;
    std::string name = std::move(*w.pendingScene);
    // Cleared before loading, so a loadScene() call made by the new scene's setup survives as the
    // next request.
    w.pendingScene.reset();
    loadSceneNow(name);
}

}  // namespace detail

void destroy(Object* object) {
    if (object) detail::markDestroyed(object);
}

void destroy(Behaviour* behaviour) {
    if (!behaviour || behaviour->isDestroyed()) return;
    Behaviour::Internal::destroyed(*behaviour) = true;
    Behaviour::Internal::life(*behaviour).expire();
    // The behaviour stays in its object's list until processDestroys(), so loops over that list
    // are not disturbed.
    world().pendingBehaviours.push_back(behaviour);
}

void dontDestroyOnLoad(Object* object) {
    if (!object) return;
    Object* root = object;
    while (root->parent()) root = root->parent();
    // The flag sits on the root because a scene load tests roots only; the whole tree around the
    // object is therefore kept.
    Object::Internal::persistent(*root) = true;
}

bool isPersistent(const Object* object) {
    if (!object) return false;
    const Object* root = object;
    while (root->parent()) root = root->parent();
    return Object::Internal::persistent(const_cast<Object&>(*root));
}

// Passing the caller's own root as except lets it ask whether another persistent root has the
// name.
bool persistentExists(const std::string& name, const Object* except) {
    for (auto& r : world().roots) {
        if (r.get() == except || r->isDestroyed()) continue;
        if (Object::Internal::persistent(*r) && r->name() == name) return true;
    }
    return false;
}

bool loadSceneNow(const std::string& requested) {
    auto& w = world();
    if (w.phase != detail::Phase::Between && w.phase != detail::Phase::Cleanup) {
        // Tearing the tree down in the middle of a frame would pull it from under the frame.
        logWarning("loadSceneNow inside a frame; \"" + requested + "\" loads at the end of the frame");
        loadScene(requested);
        // True means that a scene can be loaded later, either the requested one or the fallback.
        return isSceneRegistered(requested) || isSceneRegistered(kFallbackScene);
    }
    std::string name = requested;
    if (!isSceneRegistered(name)) {
        logError("scene \"" + name + "\" is not registered");
        // Gives up when the fallback itself was requested or is missing too; the current scene
        // then stays untouched.
        if (name == kFallbackScene || !isSceneRegistered(kFallbackScene)) {
            if (name != kFallbackScene)
                logError(std::string("scene \"") + kFallbackScene + "\" is not registered");
            return false;
        }
        name = kFallbackScene;
    }
    for (auto& r : w.roots) {
        if (!Object::Internal::persistent(*r)) detail::markDestroyed(r.get());
    }
    // The old tree is gone before the layout is read, so the new scene meets only persistent
    // roots. Teardown code still sees the old scene name, which changes afterwards.
    detail::processDestroys();
    w.sceneName = name;
    // The layout file is optional, and errors in it are logged without keeping the setup from
    // running.
    if (auto text = readAsset("scenes/" + name + ".json")) {
        if (auto errors = loadLayout(*text)) logError("scene \"" + name + "\" layout: " + *errors);
    }
    // Copied, because a setup may register or clear scenes and would otherwise destroy the
    // function being run.
    SceneSetup setup = w.scenes[name];
    if (setup) setup();
    return true;
}

}  // namespace engine
