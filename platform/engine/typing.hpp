#pragma once
// Typing on a physical keyboard presses the game's own on-screen keys, so a player at a computer
// can type as on the phone. Only keys a click would reach count: active, interactable buttons
// whose centre no panel, dialog or overlay covers. When several match, the topmost one (the last
// drawn) is pressed.
//
// A button's key text is its `key` (see Button), or else, for a button marked `keyLabel` (a key of
// an on-screen keyboard, a letter tile), its label when that is one letter: one letter or digit,
// or one of the two-character letters "Lj", "Nj", "Dž", or a number of up to three digits (the
// numbers game's "10", "100"). Case does not matter. A button that is
// neither (a field captioned "A") is never pressed by typing.
// - A typed letter presses the key with that letter ("š" and "Š" press "Š").
// - A plain letter presses its letter with a diacritic when no key has the plain one and only one
//   such key is there: "s" presses "Š", "z" "Ž", "d" "Đ"; "c" presses "Č" or "Ć" when only one
//   of them is there.
// - "l" then "j" presses a "Lj" key (likewise "nj", "dž", and "dz" for "Dž"); the Unicode
//   digraph characters do too. While such a key is there, a typed "l" waits for the next letter
//   (at most half a second of real time, or until another key or click) before it presses "L".
//   Numbers likewise: "5" then "0" presses "50", and while "50" is there a typed "5" waits.
// - Backspace presses the key marked "Backspace", Enter the one marked "Enter", a space the one
//   marked "Space"; any other sign presses only a key marked with it ("+", "(").

#include <string>

namespace engine {

// How long a letter that may begin a two-character key waits for its second letter.
inline constexpr double kSecondLetterWait = 0.5;

}  // namespace engine

namespace engine::detail {

// The input step's handlers (frame.cpp).
void typeText(const std::string& utf8);
void pressNamedKey(const std::string& name);
// Presses a waiting first letter on its own: before any other input, and once it has waited long.
void settleTyping(bool force);
void resetTyping();

}  // namespace engine::detail
