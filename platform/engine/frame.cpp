#include "platform/engine/frame.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/clock.hpp"
#include "platform/engine/detail/internal.hpp"
#include "platform/engine/detail/world.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/typing.hpp"

namespace engine {

using detail::Phase;
using detail::world;

void setBackend(Backend* b) {
    world().backend = b;
}
Backend* backend() {
    return world().backend;
}

void queueInput(const InputEvent& event) {
    world().queuedInput.push_back(event);
}

bool quitRequested() {
    return world().quit;
}

void setAppPaused(bool paused) {
    auto& w = world();
    if (w.paused == paused) return;
    w.paused = paused;
    // Forgets the press, so a release that arrives after resuming clicks nothing.
    w.pressed = {};
    // Gathered first and called afterwards, because an onPause handler may destroy or add objects.
    // Inactive objects are included; only destroyed ones are passed over.
    std::vector<Ref<Behaviour>> all;
    detail::walkAll([&](Object* o) {
        if (o->isDestroyed()) return false;
        for (std::size_t i = 0; i < o->behaviourCount(); ++i) all.push_back(o->behaviour(i)->ref());
        return true;
    });
    for (auto& r : all) {
        if (Behaviour* b = r.get()) b->onPause(paused);
    }
}

void addFramePump(const std::string& name, std::function<void()> pump) {
    auto& pumps = world().pumps;
    for (auto& [n, fn] : pumps) {
        if (n == name) {
            // Replaced in place, so a pump added again under its name keeps its turn in the order.
            fn = std::move(pump);
            return;
        }
    }
    pumps.emplace_back(name, std::move(pump));
}

void removeFramePump(const std::string& name) {
    std::erase_if(world().pumps, [&](const auto& p) { return p.first == name; });
}

void addOverlay(const std::string& name, Overlay overlay) {
    auto& list = world().overlays;
    for (auto& [n, o] : list) {
        if (n == name) {
            o = std::move(overlay);
            return;
        }
    }
    list.emplace_back(name, std::move(overlay));
}

void addOverlay(const std::string& name, std::function<void(DrawList&)> draw,
                std::function<bool(float x, float y)> click) {
    // Without a named click handler, clickOverlayNamed passes this overlay by.
    addOverlay(name, Overlay{std::move(draw), std::move(click), {}});
}

void removeOverlay(const std::string& name) {
    std::erase_if(world().overlays, [&](const auto& p) { return p.first == name; });
}

bool clickOverlayNamed(const std::string& name) {
    auto& list = world().overlays;
    // Last added first: overlays are drawn in list order, so the last one lies on top.
    for (std::size_t i = list.size(); i-- > 0;) {
        auto fn = list[i].second.clickNamed;
        if (fn && fn(name)) return true;
    }
    return false;
}

namespace {

// The screen behind a dialog that holds it: the canvas under 45 % black.
constexpr Color kDialogDim{0, 0, 0, 115};

struct HitEntry {
    Rect rect;
    Object* owner;
};

// What the pointer can hit, back to front. While a dialog holds the screen, only the entries of
// the topmost one (from modalFrom on) take taps.
struct Hits {
    std::vector<HitEntry> entries;
    Object* modal = nullptr;
    std::size_t modalFrom = 0;
};

struct Collector {
    DrawList* items;
    Hits* hits;
    Object* pressed;
    std::vector<const Object*> hiddenGraphics;
    struct Deferred {
        Object* o;
        Vec2 parentCentre, parentScale;
    };
    std::vector<Deferred> dialogs;  // drawn after everything else, in the order met
    const Object* drawingDialog = nullptr;

    // Placement is carried down the tree (as Object::canvasRect computes it one object at a time).
    void visit(Object* o, Vec2 parentCentre, Vec2 parentScale) {
        if (o->isDestroyed() || !o->activeSelf()) return;
        if (o->modal() && o != drawingDialog) {
            dialogs.push_back({o, parentCentre, parentScale});
            return;
        }
        if (!hiddenGraphics.empty() &&
            std::find(hiddenGraphics.begin(), hiddenGraphics.end(), o) != hiddenGraphics.end()) {
            return;
        }
        if (const Toggle* t = o->togglePart(); t && t->graphic && !t->isOn())
            hiddenGraphics.push_back(t->graphic);
        const Vec2 pos = o->position();
        const Vec2 centre{parentCentre.x + pos.x * parentScale.x, parentCentre.y - pos.y * parentScale.y};
        const Vec2 scale{parentScale.x * o->scale().x, parentScale.y * o->scale().y};
        const float w = o->size().x * std::abs(scale.x);
        const float h = o->size().y * std::abs(scale.y);
        const Rect rect{centre.x - w / 2, centre.y - h / 2, w, h};

        bool target = o->hasButton() || o->hasToggle();
        Look look = Look::Normal;
        if (const Button* b = o->buttonPart()) {
            look = !b->interactable ? Look::Disabled : (o == pressed ? Look::Pressed : Look::Normal);
        } else if (const Toggle* t = o->togglePart()) {
            look = !t->interactable ? Look::Disabled : (o == pressed ? Look::Pressed : Look::Normal);
        }
        const float scaleY = std::abs(scale.y);
        if (const Image* im = o->imagePart(); im && im->enabled) {
            target = target || im->raycastTarget;
            if (items) {
                DrawItem& d = items->emplace_back();
                d.kind = DrawItem::Kind::Image;
                d.rect = rect;
                d.color = im->color;
                d.opacity = im->opacity;
                d.look = look;
                d.sprite = im->sprite;
                d.picture = im->picture;
                d.cornerRadius = im->cornerRadius * scaleY;
            }
        }
        if (const Text* t = o->textPart(); t && t->enabled) {
            target = target || t->raycastTarget;
            if (items && !t->text.empty()) {
                DrawItem& d = items->emplace_back();
                d.kind = DrawItem::Kind::Text;
                d.rect = rect;
                d.color = t->color;
                d.look = look;
                d.text = t->text;
                d.fontSize = t->fontSize * scaleY;
                d.align = t->align;
                d.bold = t->bold;
                d.wrap = t->wrap;
            }
        }
        if (hits && target) hits->entries.push_back({rect, o});
        for (std::size_t i = 0; i < o->childCount(); ++i) visit(o->child(i), centre, scale);
    }

    // Dialogs over everything else; one shown inside another comes after it, so on top. A dialog
    // smaller than the canvas is drawn over a dimmed screen, so what it holds back looks held.
    void visitDialogs() {
        for (std::size_t i = 0; i < dialogs.size(); ++i) {
            const Deferred d = dialogs[i];
            if (hits) {
                hits->modal = d.o;
                hits->modalFrom = hits->entries.size();
            }
            if (items && !coversCanvas(d)) {
                DrawItem& dim = items->emplace_back();
                dim.kind = DrawItem::Kind::Image;
                dim.rect = Rect{0, 0, kCanvasWidth, kCanvasHeight};
                dim.color = kDialogDim;
            }
            drawingDialog = d.o;
            visit(d.o, d.parentCentre, d.parentScale);
        }
    }

    static bool coversCanvas(const Deferred& d) {
        const Vec2 scale{std::abs(d.parentScale.x * d.o->scale().x),
                         std::abs(d.parentScale.y * d.o->scale().y)};
        return d.o->size().x * scale.x >= kCanvasWidth && d.o->size().y * scale.y >= kCanvasHeight;
    }
};

// Walks the drawable tree once; fills the draw list and, if asked, what the pointer can hit.
void collect(DrawList* items, Hits* hits) {
    Collector c{items, hits, world().pressed.get(), {}, {}, nullptr};
    for (Object* r : detail::orderedRoots())
        c.visit(r, Vec2{kCanvasWidth / 2, kCanvasHeight / 2}, Vec2{1, 1});
    c.visitDialogs();
}

// The nearest button or toggle at or above o in the tree.
Object* control(Object* o) {
    for (; o; o = o->parent()) {
        if (o->hasButton() || o->hasToggle()) return o;
    }
    return nullptr;
}

bool interactable(const Object* o) {
    if (const Button* b = o->buttonPart()) return b->interactable;
    if (const Toggle* t = o->togglePart()) return t->interactable;
    return false;
}

void clickObject(Object* o) {
    if (Button* b = o->buttonPart()) {
        b->click();
    } else if (Toggle* t = o->togglePart()) {
        t->click();
    }
}

// The back key on a dialog presses the dialog's own back button, if it names one that is live.
void answerBack(Object* dialog) {
    Object* b = dialog->modalBack().empty() ? nullptr : dialog->findChild(dialog->modalBack());
    if (b && b->activeInHierarchy() && interactable(b)) clickObject(b);
}

bool overlayTakes(float x, float y) {
    auto& list = world().overlays;
    for (std::size_t i = list.size(); i-- > 0;) {
        auto click = list[i].second.click;  // a copy: the overlay may remove itself
        if (click && click(x, y)) return true;
    }
    return false;
}

}  // namespace

DrawList buildDrawList() {
    DrawList items;
    // Last frame's size plus some room usually spares the list from growing step by step.
    items.reserve(world().lastDrawSize + 16);
    collect(&items, nullptr);
    // A copy, since a draw function may add or remove overlays while the loop runs.
    auto overlays = world().overlays;
    for (auto& [name, o] : overlays) {
        if (o.draw) o.draw(items);
    }
    world().lastDrawSize = items.size();
    return items;
}

namespace {

// Top down: an interactable control takes the click, a disabled one lets it through, and any
// other pointer target (a panel) stops it. A dialog that holds the screen stops what misses it.
// Returns the entry that decided, or null when the tap met nothing.
const HitEntry* decidingHit(const Hits& hits, float x, float y) {
    for (std::size_t i = hits.entries.size(); i-- > (hits.modal ? hits.modalFrom : 0);) {
        const HitEntry& h = hits.entries[i];
        if (!h.rect.contains(x, y)) continue;
        Object* c = control(h.owner);
        if (!c || interactable(c)) return &h;
    }
    return nullptr;
}

Object* hitIn(const Hits& hits, float x, float y) {
    const HitEntry* h = decidingHit(hits, x, y);
    return h ? control(h->owner) : nullptr;
}

}  // namespace

Object* hitTest(float x, float y) {
    Hits hits;
    collect(nullptr, &hits);
    return hitIn(hits, x, y);
}

TapReach tapReach(float x, float y) {
    TapReach out;
    auto& list = world().overlays;
    for (std::size_t i = list.size(); i-- > 0 && out.overlay.empty();) {
        DrawList drawn;
        if (auto draw = list[i].second.draw) draw(drawn);
        if (std::any_of(drawn.begin(), drawn.end(), [&](const DrawItem& d) { return d.rect.contains(x, y); }))
            out.overlay = list[i].first;
    }
    if (!out.overlay.empty()) return out;
    Hits hits;
    collect(nullptr, &hits);
    if (const HitEntry* h = decidingHit(hits, x, y)) {
        out.control = control(h->owner);
        if (!out.control) out.stoppedBy = h->owner;
    } else {
        out.stoppedBy = hits.modal;
    }
    return out;
}

Object* shownDialog() {
    Hits hits;
    collect(nullptr, &hits);
    return hits.modal;
}

namespace detail {

std::vector<Object*> reachableButtons() {
    Hits hits;
    collect(nullptr, &hits);
    DrawList over;
    for (auto& [name, o] : std::vector(world().overlays)) {
        if (o.draw) o.draw(over);
    }
    std::vector<Object*> out;
    for (const HitEntry& h : hits.entries) {
        if (!h.owner->hasButton() || (!out.empty() && out.back() == h.owner)) continue;
        const float x = h.rect.x + h.rect.w / 2, y = h.rect.y + h.rect.h / 2;
        if (hitIn(hits, x, y) != h.owner) continue;
        if (std::any_of(over.begin(), over.end(), [&](const DrawItem& d) { return d.rect.contains(x, y); }))
            continue;
        out.push_back(h.owner);
    }
    return out;
}

void dispatchInput(const std::vector<InputEvent>& events) {
    auto& w = world();
    for (const InputEvent& e : events) {
        if (e.kind != InputEvent::Kind::Text) settleTyping(true);
        switch (e.kind) {
            case InputEvent::Kind::Text:
                if (!w.paused) typeText(e.text);
                break;
            case InputEvent::Kind::Key:
                if (!w.paused) pressNamedKey(e.text);
                break;
            case InputEvent::Kind::Pause:
                setAppPaused(true);
                break;
            case InputEvent::Kind::Resume:
                setAppPaused(false);
                break;
            case InputEvent::Kind::Quit:
                w.quit = true;
                break;
            case InputEvent::Kind::Back:
                if (w.paused) break;
                if (Object* dialog = shownDialog()) {
                    answerBack(dialog);
                } else {
                    w.backPressed = true;
                }
                break;
            case InputEvent::Kind::PointerDown:
                if (!w.paused) {
                    Object* o = hitTest(e.x, e.y);
                    w.pressed = o ? o->ref() : Ref<Object>();
                }
                break;
            case InputEvent::Kind::PointerUp: {
                if (w.paused) break;
                Object* down = w.pressed.get();
                w.pressed = {};
                if (overlayTakes(e.x, e.y)) break;
                if (down && hitTest(e.x, e.y) == down) {
                    ++w.tapClicks;
                    w.lastTapClicked = down;
                    clickObject(down);
                }
                break;
            }
        }
    }
}

}  // namespace detail

void runFrame(double realDelta) {
    auto& w = world();
    if (realDelta < 0) realDelta = 0;
    std::vector<InputEvent> events = std::move(w.queuedInput);
    w.queuedInput.clear();
    if (w.backend) {
        auto polled = w.backend->pollEvents();
        events.insert(events.end(), polled.begin(), polled.end());
    }
    if (w.paused) {
        // In the background only the app's own state changes are heard; the rest waits.
        std::vector<InputEvent> later;
        bool resumed = false;
        for (const InputEvent& e : events) {
            if (resumed) {
                later.push_back(e);
            } else if (e.kind == InputEvent::Kind::Resume) {
                setAppPaused(false);
                resumed = true;
            } else if (e.kind == InputEvent::Kind::Quit) {
                w.quit = true;
            }
        }
        w.realtime += realDelta;
        w.queuedInput.insert(w.queuedInput.begin(), later.begin(), later.end());
        return;
    }

    w.phase = Phase::Clocks;
    ++w.frame;
    w.unscaledDelta = realDelta;
    w.delta = std::min(realDelta, 1.0 / 3.0) * w.scale;
    w.time += w.delta;
    w.realtime += realDelta;
    w.backPressed = false;

    w.phase = Phase::Pumps;
    auto pumps = w.pumps;
    for (auto& [name, fn] : pumps) {
        if (fn) fn();
    }

    std::vector<Ref<Behaviour>> live;
    auto gather = [&] {
        live.clear();
        detail::walkAll([&](Object* o) {
            if (o->isDestroyed() || !o->activeSelf()) return false;
            for (std::size_t i = 0; i < o->behaviourCount(); ++i) live.push_back(o->behaviour(i)->ref());
            return true;
        });
    };
    auto startNew = [&] {
        w.phase = Phase::Start;
        gather();
        for (auto& r : live) {
            Behaviour* b = r.get();
            if (!b || b->started() || !b->enabled()) continue;
            Behaviour::Internal::started(*b) = true;
            b->start();
        }
    };

    // What is on screen has bound its controls before the input reaches them: a scene or panel
    // that appeared since the last frame starts first, so a tap in its first frame acts.
    startNew();

    w.phase = Phase::Input;
    detail::dispatchInput(events);
    detail::settleTyping(false);

    // And what the input itself brought up starts before its first update.
    startNew();

    w.phase = Phase::Update;
    for (auto& r : live) {
        Behaviour* b = r.get();
        if (!b || !b->started() || !b->enabled()) continue;
        if (!b->gameObject()->activeInHierarchy()) continue;
        b->update();
    }

    w.phase = Phase::Routines;
    detail::resumeDueRoutines(Phase::Routines);
    detail::sweepRoutines();

    w.phase = Phase::Invokes;
    detail::runDueInvokes();

    w.phase = Phase::Draw;
    if (w.backend) w.backend->present(buildDrawList());

    w.phase = Phase::EndOfFrame;
    detail::resumeDueRoutines(Phase::EndOfFrame);
    detail::sweepRoutines();

    w.phase = Phase::Cleanup;
    detail::processDestroys();
    detail::processSceneLoad();
    w.phase = Phase::Between;
}

void stepFrame() {
    runFrame(frameTime());
}

void resetEngine() {
    auto& w = world();
    // Refused while game code may be on the call stack, since the reset would free the objects and
    // routines that are still running.
    if (w.phase != Phase::Between || w.routineDepth > 0) {
        logError("resetEngine called inside a frame or a routine; nothing was reset");
        return;
    }
    // Objects go first, so work that gets scheduled while they end is swept away by the steps that
    // follow.
    detail::destroyEverything();
    detail::killAllRoutines();
    detail::killAllInvokes();
    w.pendingObjects.clear();
    w.pendingBehaviours.clear();
    w.pumps.clear();
    w.overlays.clear();
    w.queuedInput.clear();
    detail::resetTyping();
    w.pendingScene.reset();
    w.sceneName.clear();
    // Clocks and settings return to their starting values; the back end and the table of scenes
    // are not reset here, so a new run can use them again.
    w.time = w.realtime = w.delta = w.unscaledDelta = 0;
    w.frame = 0;
    w.scale = 1;
    w.fps = 30;
    w.screenW = 1080;
    w.screenH = 1920;
    w.phase = Phase::Between;
    w.backPressed = false;
    w.paused = false;
    w.quit = false;
    w.pressed = {};
}

}  // namespace engine
