#pragma once
// The answer of a numbers round: the expression text the builder made ("(25+3)*4-7/1") is turned
// into an XPath number expression and evaluated over "<r/>"; the result counts only as a whole
// number of at least 0. Everything else (a text that does not parse, unbalanced brackets, a
// fraction, a negative value, NaN, an infinity) is the answer 0, which stands for no valid answer.

#include <string>
#include <string_view>

#include "platform/base/result.hpp"

namespace racunko {

// The XPath text of an expression: blanks around "+", "-", "*", " div " for "/", " mod " for "%",
// all wrapped in number(...).
std::string XPathIzraz(std::string_view izraz);

// The raw number; a failure for a text that is not a valid XPath expression, and for one whose
// brackets do not pair up ("5)+(3" would otherwise read as number(5) + (3)).
platform::Result<double> Evaluate(std::string_view izraz);

// The validity rule over a raw value: whole and at least 0, else 0.
double Vazeci(double vrijednost);

// Evaluate and the validity rule together, failures as 0.
double Odgovor(std::string_view izraz);

// An answer as the game shows and sends it: plain decimal digits ("0" for no valid answer).
std::string Tekst(double odgovor);

}  // namespace racunko
