#pragma once
// Answer times of the quiz match as whole hundredths of a second. Each phone measures its own
// time, rounds it half to even, and sends it with exactly two decimals and "."; the other phone
// reads the text back to the same whole number. Both phones then compare the same two integers,
// so a tie is a tie on both.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pitalo {

// Seconds to whole hundredths, halves to the even hundredth (2.125 s gives 212, 2.375 s 238).
std::int64_t Stotinke(double sekunde);
// "2.12" for 212: digits, ".", two digits, whatever the locale.
std::string TekstStotinki(std::int64_t stotinke);
// The reverse for a text of that form (at most seven digits before the point); anything else is
// nothing.
std::optional<std::int64_t> ProcitajStotinke(std::string_view tekst);

}  // namespace pitalo
