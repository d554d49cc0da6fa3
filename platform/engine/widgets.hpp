#pragma once
// The widget parts an object can carry. Each is a plain record the controllers write; the engine
// reads them when it builds the frame's draw list and when it routes clicks.

#include <functional>
#include <string>
#include <vector>

#include "platform/base/picture.hpp"
#include "platform/engine/backend.hpp"

namespace engine {

class Object;

// Colour from 0..1 components, as the game's colour constants are given.
Color colorf(float r, float g, float b, float a = 1.0f);

// The toolkit's standard colours the scenes take for texts and images; its yellow is
// 1.0, 0.92156863, 0.015686275 as fractions.
inline constexpr Color kWhite{255, 255, 255, 255};
inline constexpr Color kBlack{0, 0, 0, 255};
inline constexpr Color kRed{255, 0, 0, 255};
inline constexpr Color kGreen{0, 255, 0, 255};
inline constexpr Color kBlue{0, 0, 255, 255};
inline constexpr Color kYellow{255, 235, 4, 255};

// c with the opacity a (0..1), rounded to the byte as colorf rounds it.
constexpr Color withAlpha(Color c, float a) {
    const float clamped = a < 0 ? 0.0f : (a > 1 ? 1.0f : a);
    c.a = static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
    return c;
}

struct Text {
    std::string text;
    Color color{0, 0, 0, 255};
    float fontSize = 48;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool wrap = true;
    bool enabled = true;         // a disabled part is not drawn
    bool raycastTarget = false;  // texts let clicks through to what lies below them

    void set(std::string value) { text = std::move(value); }
    const std::string& str() const { return text; }
};

// An image: a sprite from assets/sprites, a plain panel (empty sprite) or, when picture is set,
// a picture in memory (the raw-image form for avatars and downloaded pictures).
struct Image {
    std::string sprite;
    Color color{255, 255, 255, 255};
    float opacity = 1;
    float cornerRadius = 0;
    platform::PicturePtr picture;
    bool enabled = true;
    bool raycastTarget = true;  // an image takes the pointer, so panels shield what lies under them

    void setPicture(platform::PicturePtr p) { picture = std::move(p); }
};

class Button {
public:
    bool interactable = true;
    // The physical key that presses this button when it is visible: "Backspace", "Enter",
    // "Space", or the letter or sign it types (see typing.hpp).
    std::string key;
    // A key of an on-screen keyboard or a letter tile: without `key`, typing its label (one
    // letter or digit) presses it. Other buttons are never pressed by a label that is a letter.
    bool keyLabel = false;

    // Handlers run in the order they were added; a handler may add or remove handlers, load a
    // scene or destroy the button itself.
    void onClick(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    void removeAllListeners() { handlers_.clear(); }
    std::size_t listenerCount() const { return handlers_.size(); }
    // Runs the handlers regardless of interactable (a click in code); input checks it first.
    void click();

private:
    std::vector<std::function<void()>> handlers_;
};

class Toggle {
public:
    bool interactable = true;
    // Drawn only while the toggle is on (its check mark); may be null.
    Object* graphic = nullptr;

    bool isOn() const { return on_; }
    // Runs the change handlers when the value changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { on_ = on; }
    void onValueChanged(std::function<void(bool)> handler) { handlers_.push_back(std::move(handler)); }
    void removeAllListeners() { handlers_.clear(); }
    // A click flips the value.
    void click() { setIsOn(!on_); }

private:
    bool on_ = false;
    std::vector<std::function<void(bool)>> handlers_;
};

// Marks a root of drawing: root objects draw in rising sort order (ties in tree order).
struct Canvas {
    int sortOrder = 0;
};

}  // namespace engine
