/*
 * Drives a running game from outside by object name or canvas point. Control takes two routes:
 * click and setPaused act inside the call, while tap, type, key and back only queue input that
 * takes effect when a later frame dispatches it. A caller therefore has to run frames after the
 * queued kind before looking at the result through text, color, state or screenshot.
 */
#include "platform/engine/driver.hpp"

#include <cmath>

#include "platform/engine/clock.hpp"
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

std::optional<std::string> Driver::click(const std::string& name) {
    Object* o = findActive(name);
    if (!o) {
        // Overlays are asked only when no active object has the name, so a disabled button of that
        // name ends in an error instead of reaching an overlay.
        if (clickOverlayNamed(name)) return std::nullopt;
        return "no active object " + name;
    }
    if (appPaused()) return std::string("the app is paused");
    if (Button* b = o->buttonPart(); b && b->interactable) {
        // Calls the button directly, with no hit test, so a panel drawn over it does not stop the
        // click as it would stop tap.
        b->click();
        return std::nullopt;
    }
    if (Toggle* t = o->togglePart(); t && t->interactable) {
        t->click();
        return std::nullopt;
    }
    return name + " is not an interactable button";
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
