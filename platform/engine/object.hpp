#pragma once
// An object of the scene tree. Placement follows the phone engine's UI rule: an object's position
// is the offset of its centre from its parent's centre (a root object: from the canvas centre), in
// canvas pixels, with x to the right and y UPWARDS. Size is the full width and height; scale
// multiplies the object's size and everything under it around its centre.
//
// Objects are owned by the engine. Pointers stay valid until the end of the frame in which the
// object is destroyed; keep a Ref (obj->ref()) to hold one longer.

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/backend.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/widgets.hpp"

namespace engine {

class Behaviour;

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

class Object {
public:
    explicit Object(std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Active flag of the object itself, and whether it and all its ancestors are active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Showing an object calls onEnable() of the behaviours that become active with it; hiding it
    // calls their onDisable() and stops their routines (timed calls go on), at once.
    void setActive(bool active);

    // Destroyed (pending removal at the end of the frame) objects are skipped by find and input.
    bool isDestroyed() const { return destroyed_; }

    Object* parent() const { return parent_; }
    // Moves the object under a new parent (null: a root), at the end of the new parent's children.
    // keepLocal true keeps the local position (the new place on screen follows); false keeps the
    // place on screen.
    void setParent(Object* newParent, bool keepLocal = true);
    std::size_t childCount() const { return children_.size(); }
    Object* child(std::size_t i) const { return children_[i].get(); }
    // Position among the parent's children (or among the roots).
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);  // larger draws later (on top)
    // First descendant (not self) with that name, in tree order, inactive ones included.
    Object* findChild(const std::string& name) const;

    // A dialog that holds the screen while it is shown (frame.hpp, "Dialogs"). `back` names the
    // button under it that the back key presses ("" for none: the back key is then ignored).
    bool modal() const { return modal_; }
    const std::string& modalBack() const { return modalBack_; }
    void setModal(bool modal, std::string back = {}) {
        modal_ = modal;
        modalBack_ = std::move(back);
    }

    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }
    void setSize(float w, float h) { size_ = {w, h}; }
    Vec2 scale() const { return scale_; }
    void setScale(Vec2 s) { scale_ = s; }
    void setScale(float s) { scale_ = {s, s}; }

    // Centre on the canvas in canvas coordinates (origin top-left, y down), and the product of the
    // scales from the root down to this object.
    Vec2 canvasCentre() const;
    Vec2 worldScale() const;
    // The object's rectangle on the canvas (origin top-left, y down), as drawn and hit-tested.
    Rect canvasRect() const;

    // Widget parts. text(), image(), ... create the part on first use; hasText() etc. ask without
    // creating; textPart() etc. return null when absent.
    Text& text();
    Image& image();
    Button& button();
    Toggle& toggle();
    Canvas& canvas();
    bool hasText() const { return text_.has_value(); }
    bool hasImage() const { return image_.has_value(); }
    bool hasButton() const { return button_.has_value(); }
    bool hasToggle() const { return toggle_.has_value(); }
    bool hasCanvas() const { return canvas_.has_value(); }
    Text* textPart() { return text_ ? &*text_ : nullptr; }
    Image* imagePart() { return image_ ? &*image_ : nullptr; }
    Button* buttonPart() { return button_ ? &*button_ : nullptr; }
    Toggle* togglePart() { return toggle_ ? &*toggle_ : nullptr; }
    const Text* textPart() const { return text_ ? &*text_ : nullptr; }
    const Image* imagePart() const { return image_ ? &*image_ : nullptr; }
    const Button* buttonPart() const { return button_ ? &*button_ : nullptr; }
    const Toggle* togglePart() const { return toggle_ ? &*toggle_ : nullptr; }
    const Canvas* canvasPart() const { return canvas_ ? &*canvas_ : nullptr; }
    void removeText() { text_.reset(); }
    void removeImage() { image_.reset(); }

    // The first object in this subtree (self first, then tree order) that carries the part.
    // Inactive objects count only with includeInactive.
    Object* firstWithText(bool includeInactive = false);
    Object* firstWithImage(bool includeInactive = false);
    Object* firstWithButton(bool includeInactive = false);

    // Behaviours: the object owns them; they are started before their first update.
    // awake() runs inside addBehaviour.
    template <class T, class... Args>
    T* addBehaviour(Args&&... args);
    template <class T>
    T* getBehaviour() const;
    // Searches this subtree (self first); inactive objects count only with includeInactive.
    template <class T>
    T* getBehaviourInChildren(bool includeInactive = false) const;
    std::size_t behaviourCount() const { return behaviours_.size(); }
    Behaviour* behaviour(std::size_t i) const { return behaviours_[i].get(); }

    Ref<Object> ref() { return Ref<Object>(this, life_); }

    // Engine internals (the engine's own files use these).
    struct Internal;

private:
    friend struct Internal;
    Behaviour* attach(std::unique_ptr<Behaviour> b, std::unique_ptr<Behaviour> (*cloner)(const Behaviour&));

    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
    bool modal_ = false;
    std::string modalBack_;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    Vec2 position_{0, 0};
    Vec2 size_{100, 100};
    Vec2 scale_{1, 1};
    std::optional<Text> text_;
    std::optional<Image> image_;
    std::optional<Button> button_;
    std::optional<Toggle> toggle_;
    std::optional<Canvas> canvas_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    std::vector<std::unique_ptr<Behaviour> (*)(const Behaviour&)> cloners_;
    LifeToken life_;
};

namespace detail {
template <class T>
std::unique_ptr<Behaviour> cloneBehaviour(const Behaviour& b) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(b));
    } else {
        return nullptr;
    }
}
}  // namespace detail

}  // namespace engine

#include "platform/engine/behaviour.hpp"

namespace engine {

template <class T, class... Args>
T* Object::addBehaviour(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>, "behaviours derive from engine::Behaviour");
    auto b = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T*>(attach(std::move(b), &detail::cloneBehaviour<T>));
}

template <class T>
T* Object::getBehaviour() const {
    for (const auto& b : behaviours_) {
        if (auto* t = dynamic_cast<T*>(b.get()); t && !b->isDestroyed()) return t;
    }
    return nullptr;
}

template <class T>
T* Object::getBehaviourInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getBehaviour<T>()) return t;
    for (const auto& c : children_) {
        if (auto* t = c->getBehaviourInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

}  // namespace engine
