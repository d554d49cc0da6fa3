#include "platform/engine/driver.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/clock.hpp"
#include "platform/engine/detail/world.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/scene.hpp"

namespace engine {

void Driver::frames(int n) {
    for (int i = 0; i < n; ++i) stepFrame();
}

void Driver::seconds(double s) {
    // Part of a frame counts as a whole one: 0.05 s at 30 fps is 1.5 frames, so 2 run.
    if (s <= 0) return;
    // The small slack keeps 1 s at 30 fps at 30 frames despite rounding.
    frames(static_cast<int>(std::ceil(s * targetFrameRate() - 1e-6)));
}

void Driver::advanceRealTime(double s) {
    engine::advanceRealTime(s);
}

namespace {

bool interactableControl(const Object* o) {
    if (const Button* b = o->buttonPart()) return b->interactable;
    if (const Toggle* t = o->togglePart()) return t->interactable;
    return false;
}

// The centre of the part of the rectangle that lies on the canvas, if any does.
std::optional<Vec2> visibleCentre(const Rect& r) {
    const float left = std::max(r.x, 0.0f), right = std::min(r.x + r.w, kCanvasWidth);
    const float top = std::max(r.y, 0.0f), bottom = std::min(r.y + r.h, kCanvasHeight);
    if (left >= right || top >= bottom) return std::nullopt;
    return Vec2{(left + right) / 2, (top + bottom) / 2};
}

std::string at(Vec2 p) {
    return " at (" + std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) + ")";
}

// Why a tap at the object's centre does not reach it, or nothing when it does.
std::optional<std::string> unreached(Object* o, Vec2& point) {
    if (!interactableControl(o)) return o->name() + " is not an interactable button";
    const auto centre = visibleCentre(o->canvasRect());
    if (!centre) return o->name() + " lies off the canvas";
    point = *centre;
    const TapReach r = tapReach(point.x, point.y);
    if (!r.overlay.empty()) return o->name() + " is covered by the overlay " + r.overlay + at(point);
    if (r.control == o) return std::nullopt;
    if (r.control) return o->name() + " is covered by " + r.control->name() + at(point);
    if (r.stoppedBy) return o->name() + " is covered by " + r.stoppedBy->name() + at(point);
    return o->name() + " is not reached by a tap" + at(point);
}

}  // namespace

std::optional<std::string> Driver::click(Object* o) {
    if (!o || o->isDestroyed() || !o->activeInHierarchy()) return std::string("no active object");
    if (appPaused()) return std::string("the app is paused");
    Vec2 p;
    if (auto why = unreached(o, p)) return why;
    auto& w = detail::world();
    const auto before = w.tapClicks;
    detail::dispatchInput(
        {{InputEvent::Kind::PointerDown, p.x, p.y}, {InputEvent::Kind::PointerUp, p.x, p.y}});
    if (w.tapClicks == before || w.lastTapClicked != o) return o->name() + " did not take the tap" + at(p);
    return std::nullopt;
}

namespace {

std::vector<Object*> activeNamed(const std::string& name) {
    std::vector<Object*> named;
    for (Object* o : findAll(name)) {
        if (!o->isDestroyed() && o->activeInHierarchy()) named.push_back(o);
    }
    return named;
}

// The first of them a tap reaches, or why the first is not reached.
Object* firstReached(const std::vector<Object*>& named, std::optional<std::string>& why) {
    for (Object* o : named) {
        Vec2 p;
        if (!unreached(o, p)) return o;
    }
    Vec2 p;
    why = unreached(named.front(), p);
    return nullptr;
}

}  // namespace

std::optional<std::string> Driver::click(const std::string& name) {
    const std::vector<Object*> named = activeNamed(name);
    if (named.empty()) {
        if (clickOverlayNamed(name)) return std::nullopt;
        return "no active object " + name;
    }
    if (appPaused()) return std::string("the app is paused");
    std::optional<std::string> why;
    if (Object* o = firstReached(named, why)) return click(o);
    return why;
}

std::optional<std::string> Driver::reach(const std::string& name) const {
    const std::vector<Object*> named = activeNamed(name);
    if (named.empty()) return "no active object " + name;
    if (appPaused()) return std::string("the app is paused");
    std::optional<std::string> why;
    firstReached(named, why);
    return why;
}

std::optional<std::string> Driver::pressCovered(const std::string& name) {
    Object* o = findActive(name);
    if (!o) return "no active object " + name;
    if (appPaused()) return std::string("the app is paused");
    if (Button* b = o->buttonPart(); b && b->interactable) {
        b->click();
        return std::nullopt;
    }
    if (Toggle* t = o->togglePart(); t && t->interactable) {
        t->click();
        return std::nullopt;
    }
    return name + " is not an interactable button";
}

std::optional<Rect> Driver::rect(const std::string& name) const {
    Object* o = find(name);
    if (!o) return std::nullopt;
    return o->canvasRect();
}

void Driver::type(const std::string& text) {
    InputEvent e{InputEvent::Kind::Text};
    e.text = text;
    queueInput(e);
}

void Driver::key(const std::string& name) {
    InputEvent e{InputEvent::Kind::Key};
    e.text = name;
    queueInput(e);
}

void Driver::tap(float x, float y) {
    queueInput({InputEvent::Kind::PointerDown, x, y});
    // Both events fall into the same input step, and the order matters: the press records the
    // control that the release then has to hit again.
    queueInput({InputEvent::Kind::PointerUp, x, y});
}

std::optional<std::string> Driver::text(const std::string& name) const {
    Object* o = find(name);
    if (!o) return std::nullopt;
    if (const Text* t = o->textPart()) return t->text;
    // The object's own text wins, even when empty; the subtree is searched only if it has no text
    // part.
    if (Object* c = o->firstWithText(true)) return c->textPart()->text;
    return std::nullopt;
}

std::optional<Color> Driver::color(const std::string& name) const {
    Object* o = find(name);
    if (!o) return std::nullopt;
    if (const Text* t = o->textPart()) return t->color;
    if (const Image* i = o->imagePart()) return i->color;
    return std::nullopt;
}

std::optional<ObjectState> Driver::state(const std::string& name) const {
    Object* o = find(name);
    if (!o) return std::nullopt;
    ObjectState s;
    s.active = o->activeInHierarchy();
    if (const Button* b = o->buttonPart()) {
        // With both parts present the button alone decides, and with neither the field keeps its
        // default of false.
        s.interactable = b->interactable;
    } else if (const Toggle* t = o->togglePart()) {
        s.interactable = t->interactable;
    }
    return s;
}

std::vector<std::string> Driver::clickableNames() const {
    std::vector<std::string> out;
    for (Object* r : roots()) {
        std::vector<Object*> stack{r};
        // Depth first, parent before children, as drawn.
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            // An inactive object is dropped before its children are pushed, which hides the whole
            // subtree.
            if (o->isDestroyed() || !o->activeSelf()) continue;
            const Button* b = o->buttonPart();
            const Toggle* t = o->togglePart();
            if ((b && b->interactable) || (!b && t && t->interactable)) out.push_back(o->name());
            // Pushed in reverse because the stack pops the last one first: children A, B, C go in
            // as C, B, A and come out as A, B, C.
            for (std::size_t i = o->childCount(); i-- > 0;) stack.push_back(o->child(i));
        }
    }
    return out;
}

void Driver::back() {
    queueInput({InputEvent::Kind::Back, 0, 0});
}

void Driver::setPaused(bool paused) {
    // Takes effect at once, unlike back(), so onPause handlers have run when this returns.
    setAppPaused(paused);
}

std::optional<std::string> Driver::screenshot(const std::string& path) const {
    Backend* b = backend();
    if (!b) return std::string("no renderer");
    // The list is built afresh from the current tree, so changes made since the last presented
    // frame show up in the picture.
    return b->saveScreenshot(buildDrawList(), path);
}

std::string Driver::scene() const {
    return currentSceneName();
}

}  // namespace engine
