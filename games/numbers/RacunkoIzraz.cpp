/*
 * Checks the brackets of an expression, rewrites it as XPath, has the XPath evaluator compute it
 * and reduces the result to a whole number of at least 0. Odgovor runs the whole chain and turns a
 * failure on the way into 0.
 */
#include "games/numbers/RacunkoIzraz.hpp"

#include <cmath>
#include <cstdio>

#include "platform/xpath/xpath_number.hpp"

// Validity hangs on NaN and the infinities behaving as IEEE 754 says.
#if defined(__FAST_MATH__)
#error "the numbers game needs IEEE 754 NaN and infinities: build without -ffast-math"
#endif

namespace racunko {

namespace {

// Every ")" closes an earlier "(" and none stays open.
bool ZagradeUParu(std::string_view izraz) {
    int dubina = 0;
    for (const char c : izraz) {
        if (c == '(') ++dubina;
        // Stopping at the first surplus bracket rejects "5)+(3", whose bracket counts match.
        if (c == ')' && --dubina < 0) return false;
    }
    return dubina == 0;
}

}  // namespace

// For "(25+3)*4-7/1" the result is "number((25 + 3) * 4 - 7 div 1)", which evaluates to 105.
std::string XPathIzraz(std::string_view izraz) {
    std::string s = "number(";
    for (const char c : izraz) {
        switch (c) {
            case '+':
            case '-':
            case '*':
                s.append(1, ' ').append(1, c).append(1, ' ');
                break;
            case '/':
                s.append(" div ");
                break;
            case '%':
                s.append(" mod ");
                break;
            default:
                s.append(1, c);
        }
    }
    s.append(")");
    return s;
}

platform::Result<double> Evaluate(std::string_view izraz) {
    if (!ZagradeUParu(izraz)) return platform::Result<double>::failure("unbalanced brackets");
    return platform::evaluateXPathNumber(XPathIzraz(izraz));
}

double Vazeci(double vrijednost) {
    // fmod of NaN or an infinity is NaN, which differs from 0 too.
    const double ostatak = std::fmod(vrijednost, 1.0);
    if (ostatak != 0.0 || std::isnan(ostatak)) return 0;
    // The remainder of -4 is -0.0, which equals 0, so a negative whole number gets past the test
    // above.
    if (vrijednost < 0) return 0;
    return vrijednost;
}

double Odgovor(std::string_view izraz) {
    const auto r = Evaluate(izraz);
    if (!r) return 0;
    return Vazeci(*r);
}

std::string Tekst(double odgovor) {
    char buf[64];
    // Adding 0.0 turns -0.0 into 0.0; it would otherwise print as "-0".
    std::snprintf(buf, sizeof buf, "%.0f", Vazeci(odgovor) + 0.0);
    return buf;
}

}  // namespace racunko
