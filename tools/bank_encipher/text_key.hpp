#pragma once
// The form in which two bank texts are compared for repeats: letters lower-cased and stripped of
// their marks ("Čačak" and "cacak" are one word, "đ" reads "dj"), everything that is not a letter
// or a digit a break between words. Writers of the three norms spell one name in several ways, so
// repeats are judged on what a reader would take for the same words.

#include <string>
#include <string_view>
#include <vector>

namespace bank_encipher {

// The words of a text in comparison form.
std::vector<std::string> textKeyWords(std::string_view text);
// The words joined by single spaces.
std::string textKey(std::string_view text);

}  // namespace bank_encipher
