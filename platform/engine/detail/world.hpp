#pragma once
// The engine's single world: the object tree, the clocks, the scheduled work. Engine sources only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene.hpp"

namespace engine::detail {

// Frame steps, as listed in frame.hpp; Between is outside any frame.
enum class Phase {
    Between,
    Clocks,
    Pumps,
    Input,
    Start,
    Update,
    Routines,
    Invokes,
    Draw,
    EndOfFrame,
    Cleanup
};

struct RoutineState {
    RoutineId id = 0;
    Behaviour* owner = nullptr;
    std::string name;
    Routine::Handle handle;
    detail::Wait wait;
    bool waiting = false;
    int waitFrame = 0;
    Phase waitPhase = Phase::Between;
    bool running = false;
    bool stopped = false;
    bool dead = false;  // frame destroyed; the entry is dropped at the next sweep
};

struct InvokeEntry {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    std::string name;
    double due = 0;
    double period = 0;
    bool repeating = false;
    bool cancelled = false;
    int madeFrame = 0;
    Phase madePhase = Phase::Between;
    std::function<void()> fn;
};

struct World {
    std::vector<std::unique_ptr<Object>> roots;
    std::map<std::string, SceneSetup> scenes;
    std::string sceneName;
    std::optional<std::string> pendingScene;

    // Clocks
    double time = 0, realtime = 0, delta = 0, unscaledDelta = 0;
    int frame = 0;
    float scale = 1;
    int fps = 30;
    int screenW = 1080, screenH = 1920;

    Phase phase = Phase::Between;

    std::vector<std::unique_ptr<RoutineState>> routines;
    RoutineId nextRoutineId = 1;
    int routineDepth = 0;  // routines currently executing (nested starts)

    std::vector<std::unique_ptr<InvokeEntry>> invokes;
    std::uint64_t nextInvokeId = 1;
    int invokeDepth = 0;

    std::vector<Object*> pendingObjects;
    std::vector<Behaviour*> pendingBehaviours;

    std::vector<std::pair<std::string, std::function<void()>>> pumps;
    std::vector<std::pair<std::string, Overlay>> overlays;
    std::vector<InputEvent> queuedInput;

    bool backPressed = false;
    bool paused = false;
    bool quit = false;
    Backend* backend = nullptr;
    Ref<Object> pressed;  // the button or toggle under a pointer that is down
    // What pointer ups have clicked, so the driver can tell whether its tap reached its object
    // (compared, never used: the object may be gone by then).
    std::uint64_t tapClicks = 0;
    const Object* lastTapClicked = nullptr;
    std::size_t lastDrawSize = 0;
};

World& world();

// Roots in tree order (rising canvas sort order, ties in creation order).
std::vector<Object*> orderedRoots();
// Depth first, parent before children; fn returns false to skip the subtree.
void walk(Object* o, const std::function<bool(Object*)>& fn);
void walkAll(const std::function<bool(Object*)>& fn);

// Scheduling internals used by behaviours, objects and the frame.
RoutineId startRoutine(Behaviour* owner, const std::string& name, Routine routine);
void stopRoutines(Behaviour* owner, const std::string* name, RoutineId id);
void resumeDueRoutines(Phase phase);
void sweepRoutines();
void killAllRoutines();
void runDueInvokes();
void cancelInvokes(Behaviour* owner, const std::string* name);
void killAllInvokes();

// Brings a behaviour's onEnable/onDisable in line with whether it is enabled and active now.
void syncLive(Behaviour* b);
// Ends a behaviour: onDestroy once, its routines and timed calls.
void teardownBehaviour(Behaviour* b);
// Destroys and frees everything pending.
void processDestroys();
void markDestroyed(Object* o);
// Ends every object at once (engine reset).
void destroyEverything();
void processSceneLoad();

void dispatchInput(const std::vector<InputEvent>& events);
// The active, interactable buttons a click at their centre would reach (no panel, dialog or
// overlay drawn over that point), in draw order.
std::vector<Object*> reachableButtons();

}  // namespace engine::detail
