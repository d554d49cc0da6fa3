#pragma once
// Small readers for the relay's text messages: fields split on one separator, and the whole
// decimal numbers some fields carry. A field that is not such a number reads as nothing, so a
// garbled line is dropped by its handler without touching any state.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace poruka {

// "a|b|" gives "a", "b", "" (an empty text gives one empty field).
std::vector<std::string> Podijeli(std::string_view tekst, char separator);

// A whole decimal number, optionally negative, and nothing else.
std::optional<int> Broj(std::string_view tekst);

// The first three characters are "gst".
bool JeGost(std::string_view id);

}  // namespace poruka
