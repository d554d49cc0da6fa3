// The code-breaking match's room messages: every line the game sends reads back to the same
// fields and is written again byte for byte, and every line it could not have sent reads as
// nothing.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "games/codebreak/PorukeKombinacija.hpp"

namespace {

using kombinacije::PoslaniRed;
using kombinacije::Red;

Red red(int a, int b, int c, int d) {
    return Red{0, a, b, c, d};
}

// One row per line: the kind that reads it, the line, and for a good line what it reads as.
struct Slucaj {
    const char* vrsta;
    const char* tekst;
    // Reads the line and, when it is taken, writes it again and checks the fields read.
    std::function<std::optional<std::string>(std::string_view)> procitajINapisi;
};

template <class T>
std::function<std::optional<std::string>(std::string_view)> kao(
    std::optional<T> (*procitaj)(std::string_view), std::string (*napisi)(const T&)) {
    return [=](std::string_view tekst) -> std::optional<std::string> {
        const auto procitano = procitaj(tekst);
        if (!procitano) return std::nullopt;
        return napisi(*procitano);
    };
}

const auto kTajna = kao<Red>(kombinacije::ProcitajTajnu, kombinacije::TekstTajne);
const auto kRed = kao<PoslaniRed>(kombinacije::ProcitajPoslaniRed, kombinacije::TekstPoslanogReda);
const auto kSansa = kao<Red>(kombinacije::ProcitajZadnjuSansu, kombinacije::TekstZadnjeSanse);

TEST(CodebreakMessages, LinesTheGameSendsComeBackByteForByte) {
    const Slucaj dobri[] = {
        {"secret", "1|6|2|2", kTajna},      {"secret", "6|6|6|6", kTajna},
        {"row", "20|3|2|5|5|1", kRed},      {"row", "5|6|0|0|0|0", kRed},  // the row the clock forced, empty
        {"row", "0|1|1|1|1|1", kRed},  // the replacement row of an absent guesser
        {"row", "-15|2|1|2|3|4", kRed},     {"last chance", "3|3|4|4", kSansa},
        {"last chance", "0|0|0|0", kSansa},  // its time ran out
    };
    for (const auto& s : dobri) {
        SCOPED_TRACE(std::string(s.vrsta) + " " + s.tekst);
        EXPECT_EQ(s.procitajINapisi(s.tekst), std::string(s.tekst));
    }
}

TEST(CodebreakMessages, LinesTheGameCouldNotHaveSentAreRefused) {
    const Slucaj losi[] = {
        // The secret: exactly four symbols 1 to 6, written as the game writes numbers.
        {"secret", "1|6|2", kTajna},
        {"secret", "1|6|2|2|3", kTajna},
        {"secret", "0|1|1|1", kTajna},
        {"secret", "7|1|1|1", kTajna},
        {"secret", "1|2|7|4", kTajna},
        {"secret", "1|-1|1|1", kTajna},
        {"secret", "a|1|1|1", kTajna},
        {"secret", "1||1|1", kTajna},
        {"secret", "", kTajna},
        {"secret", "1|1|1|1 ", kTajna},
        {"secret", "+1|1|1|1", kTajna},
        {"secret", "01|1|1|1", kTajna},
        {"secret", "99999999999|1|1|1", kTajna},
        // A submitted row: points, row 1 to 6, four cells 0 to 6.
        {"row", "20|0|1|1|1|1", kRed},
        {"row", "20|7|1|1|1|1", kRed},
        {"row", "25|8|1|2|3|4", kRed},
        {"row", "20|-1|1|1|1|1", kRed},
        {"row", "20|3|1|1|1", kRed},
        {"row", "20|3|1|1|1|1|1", kRed},
        {"row", "20|3|1|8|1|1", kRed},
        {"row", "25|2|1|9|1|1", kRed},
        {"row", "x|3|1|1|1|1", kRed},
        {"row", "|3|1|1|1|1", kRed},
        {"row", "020|3|1|1|1|1", kRed},
        {"row", "-0|3|1|1|1|1", kRed},
        {"row", "20|3|1|1|1|-2", kRed},
        {"row", "20|3x|1|1|1|1", kRed},
        {"row", "20|03|1|1|1|1", kRed},
        // The last chance: four cells 0 to 6.
        {"last chance", "1|2|3", kSansa},
        {"last chance", "1|2|3|9", kSansa},
        {"last chance", "7|0|0|0", kSansa},
        {"last chance", "0|0|0|0|0", kSansa},
        {"last chance", "0|0|0|", kSansa},
    };
    for (const auto& s : losi) {
        SCOPED_TRACE(std::string(s.vrsta) + " " + s.tekst);
        EXPECT_EQ(s.procitajINapisi(s.tekst), std::nullopt);
    }
}

TEST(CodebreakMessages, FieldsReadAreTheOnesTheSenderMeant) {
    EXPECT_EQ(kombinacije::ProcitajTajnu("1|6|2|2"), red(1, 6, 2, 2));
    const auto r = kombinacije::ProcitajPoslaniRed("20|3|2|5|5|1");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->poeni, 20);
    EXPECT_EQ(r->red, 3);
    EXPECT_EQ(r->polja, red(2, 5, 5, 1));
    EXPECT_EQ(kombinacije::ProcitajZadnjuSansu("0|6|0|1"), red(0, 6, 0, 1));
    EXPECT_EQ(kombinacije::TekstZadnjeSanse(kombinacije::kIstekaoRed), "0|0|0|0");

    // The handshake carries "0" and nothing else.
    EXPECT_TRUE(kombinacije::JeSinhronizacija("0"));
    for (const char* los : {"", "1", "00", "0|0", " 0"}) {
        SCOPED_TRACE(los);
        EXPECT_FALSE(kombinacije::JeSinhronizacija(los));
    }
}

TEST(CodebreakMessages, HeadersJoinTheRoundAndTheRowWithNoSeparator) {
    EXPECT_EQ(kombinacije::ZaglavljeTajne(1), "3komb1");
    EXPECT_EQ(kombinacije::ZaglavljeSinhronizacije(2), "3sinh2");
    EXPECT_EQ(kombinacije::ZaglavljeReda(1, 3), "3red13");
    EXPECT_EQ(kombinacije::ZaglavljeReda(2, 6), "3red26");
    EXPECT_EQ(kombinacije::ZaglavljeZadnjeSanse(2), "3rez2");
}

}  // namespace
