/*
 * Objects form a tree held by owning pointers: each parent owns its children, and the world's root
 * list owns the rest, so moving an object means moving its pointer between lists. Positions and
 * scales are stored relative to the parent, and canvas values are worked out on each call by
 * walking up. Local y points up while canvas y points down. Visibility also depends on every
 * ancestor, so changing one flag updates the behaviours of the whole visible subtree.
 */
#include "platform/engine/object.hpp"

#include <algorithm>

#include "platform/engine/detail/internal.hpp"
#include "platform/engine/detail/world.hpp"

namespace engine {

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() {
    life_.expire();
    // Children go first, then the behaviours: by now every behaviour has been torn down.
    children_.clear();
    behaviours_.clear();
}

// The flag is stored even under a hidden parent, and takes effect when that parent is shown again.
void Object::setActive(bool active) {
    if (active_ == active) return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    active_ = active;
    if (!parentActive) return;  // nothing under a hidden parent changes
    // Every object under this one whose own flag is set changes with it.
    std::vector<Behaviour*> changed;
    detail::walk(this, [&](Object* o) {
        if (o != this && !o->active_) return false;
        for (auto& b : o->behaviours_) changed.push_back(b.get());
        return true;
    });
    // The behaviours were gathered beforehand, so nothing these calls do to the tree can disturb
    // the walk.
    for (Behaviour* b : changed) {
        if (!active) detail::stopRoutines(b, nullptr, 0);
        detail::syncLive(b);
    }
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_) {
        if (!o->active_) return false;
    }
    return true;
}

namespace {

std::vector<std::unique_ptr<Object>>& siblings(Object* o) {
    Object* p = o->parent();
    return p ? Object::Internal::children(*p) : detail::world().roots;
}

// Takes the owning pointer out of its list, or returns null if the object is not there. The list
// is found through the parent, so this must run before parent_ changes.
std::unique_ptr<Object> detach(Object* o) {
    auto& list = siblings(o);
    auto it = std::find_if(list.begin(), list.end(), [o](const auto& u) { return u.get() == o; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<Object> owned = std::move(*it);
    list.erase(it);
    return owned;
}

}  // namespace

void Object::setParent(Object* newParent, bool keepLocal) {
    if (newParent == parent_) return;
    for (Object* a = newParent; a; a = a->parent_) {
        if (a == this) return;  // would make a cycle
    }
    // Measured before the move, because both depend on the old parent.
    Vec2 centre = canvasCentre();
    Vec2 ws = worldScale();
    std::unique_ptr<Object> owned = detach(this);
    if (!owned) return;
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(owned));
    } else {
        detail::world().roots.push_back(std::move(owned));
    }
    if (!keepLocal) {
        Vec2 pc = newParent ? newParent->canvasCentre() : Vec2{kCanvasWidth / 2, kCanvasHeight / 2};
        Vec2 ps = newParent ? newParent->worldScale() : Vec2{1, 1};
        // Inverts canvasCentre so the object stays in place. With the new parent's centre at (300,
        // 400), scale 2, and the object at (340, 380), the position becomes (20, 10). A zero
        // parent scale cannot be inverted, so fixed values are used.
        position_ = {ps.x != 0 ? (centre.x - pc.x) / ps.x : 0, ps.y != 0 ? (pc.y - centre.y) / ps.y : 0};
        scale_ = {ps.x != 0 ? ws.x / ps.x : 1, ps.y != 0 ? ws.y / ps.y : 1};
    }
}

std::size_t Object::siblingIndex() const {
    auto& list = siblings(const_cast<Object*>(this));
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return i;
    }
    return 0;
}

// The index is the place after the move: in A, B, C, D, moving A to 2 gives B, C, A, D. Too large
// an index means last.
void Object::setSiblingIndex(std::size_t index) {
    auto& list = siblings(this);
    std::size_t from = siblingIndex();
    if (list.empty()) return;
    index = std::min(index, list.size() - 1);
    std::unique_ptr<Object> owned = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

// Searches depth first below this object, hidden ones included, so a match deep under the first
// child comes before the second child itself. Destroyed objects are skipped with everything under
// them.
Object* Object::findChild(const std::string& name) const {
    for (const auto& c : children_) {
        if (c->destroyed_) continue;
        if (c->name_ == name) return c.get();
        if (Object* f = c->findChild(name)) return f;
    }
    return nullptr;
}

Vec2 Object::worldScale() const {
    Vec2 s = scale_;
    for (const Object* p = parent_; p; p = p->parent_) {
        s.x *= p->scale_.x;
        s.y *= p->scale_.y;
    }
    return s;
}

Vec2 Object::canvasCentre() const {
    if (!parent_) return {kCanvasWidth / 2 + position_.x, kCanvasHeight / 2 - position_.y};
    Vec2 pc = parent_->canvasCentre();
    Vec2 ps = parent_->worldScale();
    return {pc.x + position_.x * ps.x, pc.y - position_.y * ps.y};
}

Rect Object::canvasRect() const {
    Vec2 c = canvasCentre();
    Vec2 s = worldScale();
    // A negative scale mirrors the object but must not give a negative width: size 100 at scale -2
    // is 200 wide.
    float w = size_.x * std::abs(s.x);
    float h = size_.y * std::abs(s.y);
    return Rect{c.x - w / 2, c.y - h / 2, w, h};
}

// Like the four accessors below, creates the component on first use, so merely calling it gives
// the object one.
Text& Object::text() {
    if (!text_) text_.emplace();
    return *text_;
}
Image& Object::image() {
    if (!image_) image_.emplace();
    return *image_;
}
Button& Object::button() {
    if (!button_) button_.emplace();
    return *button_;
}
Toggle& Object::toggle() {
    if (!toggle_) toggle_.emplace();
    return *toggle_;
}
Canvas& Object::canvas() {
    if (!canvas_) canvas_.emplace();
    return *canvas_;
}

namespace {
template <class Has>
Object* firstWith(Object* o, bool includeInactive, Has has) {
    if (o->isDestroyed()) return nullptr;
    if (!includeInactive && !o->activeSelf()) return nullptr;
    if (has(o)) return o;
    for (std::size_t i = 0; i < o->childCount(); ++i) {
        if (Object* f = firstWith(o->child(i), includeInactive, has)) return f;
    }
    return nullptr;
}
}  // namespace

// Ancestors are checked once here, since firstWith looks only at the flags from this object down.
// This object itself can be the result.
Object* Object::firstWithText(bool includeInactive) {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    return firstWith(this, includeInactive, [](Object* o) { return o->hasText(); });
}
Object* Object::firstWithImage(bool includeInactive) {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    return firstWith(this, includeInactive, [](Object* o) { return o->hasImage(); });
}
Object* Object::firstWithButton(bool includeInactive) {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    return firstWith(this, includeInactive, [](Object* o) { return o->hasButton(); });
}

Behaviour* Object::attach(std::unique_ptr<Behaviour> b,
                          std::unique_ptr<Behaviour> (*cloner)(const Behaviour&)) {
    Behaviour* raw = b.get();
    // The owner must be set before awake() runs, so that awake() can reach its object. Each cloner
    // shares its behaviour's index.
    Behaviour::Internal::object(*raw) = this;
    behaviours_.push_back(std::move(b));
    cloners_.push_back(cloner);
    if (destroyed_) {
        Behaviour::Internal::destroyed(*raw) = true;
        Behaviour::Internal::life(*raw).expire();
    }
    raw->awake();
    detail::syncLive(raw);
    return raw;
}

}  // namespace engine
