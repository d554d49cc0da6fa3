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
// The same, written only as std::to_string writes it (no plus, no leading zero, no "-0"), so that
// a field read back gives the same text; and that within od..doKljucno.
std::optional<int> TacanBroj(std::string_view tekst);
std::optional<int> TacanBrojURasponu(std::string_view tekst, int od, int doKljucno);

// The first three characters are "gst".
bool JeGost(std::string_view id);

}  // namespace poruka
