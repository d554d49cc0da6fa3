// The pairs match's room messages: every line the game sends reads back to the same fields and is
// written again byte for byte, and every line it could not have sent reads as nothing. The bad
// rows include the reports a hostile peer sends in the match's own tests.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "games/pairs/PorukeParova.hpp"

namespace {

// Reads a line and, when it is taken, writes it again.
using Citac = std::function<std::optional<std::string>(std::string_view)>;

struct Slucaj {
    const char* vrsta;
    const char* tekst;
    Citac procitajINapisi;
};

Citac dio(int n) {
    return [n](std::string_view t) -> std::optional<std::string> {
        const auto d = parovi::ProcitajDioTable(n, t);
        if (!d) return std::nullopt;
        return parovi::TekstDijelaTable(n, *d);
    };
}

const Citac kPogodak = [](std::string_view t) -> std::optional<std::string> {
    const auto p = parovi::ProcitajPogodak(t);
    if (!p) return std::nullopt;
    return parovi::TekstPogotka(*p);
};

const Citac kPromasaj = [](std::string_view t) -> std::optional<std::string> {
    const auto p = parovi::ProcitajPromasaj(t);
    if (!p) return std::nullopt;
    return parovi::TekstPromasaja(*p);
};

TEST(PairsMessages, LinesTheGameSendsComeBackByteForByte) {
    const Slucaj dobri[] = {
        {"part 1", "1|L1a|L2a|L3a|L4a", dio(1)},
        {"part 1", "399|Čaj|Dvije riječi|x|y", dio(1)},
        {"part 1", "17|||a|", dio(1)},  // items travel as they are, empty too
        {"part 2", "L5|L6|L7|L8", dio(2)},
        {"part 3", "R1a|R2a|R3a|R4a", dio(3)},
        {"part 4", "5|6|7|8", dio(4)},
        {"match", "32|1|4|2", kPogodak},
        {"match", "22|8|8|16", kPogodak},
        {"match", "-6|3|1|0", kPogodak},  // a total the quiz left below zero
        {"miss", "2|5", kPromasaj},
        {"miss", "4|0", kPromasaj},  // a time-out
        {"miss", "8|8", kPromasaj},
    };
    for (const auto& s : dobri) {
        SCOPED_TRACE(std::string(s.vrsta) + " " + s.tekst);
        EXPECT_EQ(s.procitajINapisi(s.tekst), std::string(s.tekst));
    }
}

TEST(PairsMessages, LinesTheGameCouldNotHaveSentAreRefused) {
    const Slucaj losi[] = {
        // Board part 1: a positive set number written as the game writes numbers, and four items.
        {"part 1", "0|L1a|L2a|L3a|L4a", dio(1)},
        {"part 1", "-5|L1a|L2a|L3a|L4a", dio(1)},
        {"part 1", "x|L1a|L2a|L3a|L4a", dio(1)},
        {"part 1", "01|L1a|L2a|L3a|L4a", dio(1)},
        {"part 1", "+1|L1a|L2a|L3a|L4a", dio(1)},
        {"part 1", "|L1a|L2a|L3a|L4a", dio(1)},
        {"part 1", "99999999999|L1a|L2a|L3a|L4a", dio(1)},
        {"part 1", "1|L1a|L2a|L3a", dio(1)},
        {"part 1", "1|L1a|L2a|L3a|L4a|L5a", dio(1)},
        {"part 1", "L1a|L2a|L3a|L4a", dio(1)},
        // Board parts 2 to 4: four items, no number.
        {"part 2", "L5|L6|L7", dio(2)},
        {"part 2", "L5|L6|L7|L8|", dio(2)},
        {"part 3", "", dio(3)},
        {"part 4", "1|R5|R6|R7|R8", dio(4)},
        // No board has a part 0 or 5.
        {"part 0", "a|b|c|d", dio(0)},
        {"part 5", "a|b|c|d", dio(5)},
        // A match: total, row 1 to 8, button 1 to 8, points.
        {"match", "22|2|9|2", kPogodak},
        {"match", "22|2|0|2", kPogodak},  // a time-out is never a match
        {"match", "22|2|-1|2", kPogodak},
        {"match", "22|0|1|2", kPogodak},
        {"match", "22|99|1|2", kPogodak},
        {"match", "22|2|3", kPogodak},
        {"match", "22|2|3|2|0", kPogodak},
        {"match", "x|2|3|2", kPogodak},
        {"match", "22|2|3|y", kPogodak},
        {"match", "022|2|3|2", kPogodak},
        {"match", "22|2|3|-0", kPogodak},
        {"match", "x", kPogodak},
        // A miss: row 1 to 8, button 0 to 8.
        {"miss", "2|9", kPromasaj},
        {"miss", "2|-1", kPromasaj},
        {"miss", "0|1", kPromasaj},
        {"miss", "9|1", kPromasaj},
        {"miss", "2", kPromasaj},
        {"miss", "2|x", kPromasaj},
        {"miss", "2|1|0", kPromasaj},
        {"miss", "2|01", kPromasaj},
        {"miss", "2 |1", kPromasaj},
    };
    for (const auto& s : losi) {
        SCOPED_TRACE(std::string(s.vrsta) + " " + s.tekst);
        EXPECT_EQ(s.procitajINapisi(s.tekst), std::nullopt);
    }
}

TEST(PairsMessages, FieldsReadAreTheOnesTheSenderMeant) {
    const auto d = parovi::ProcitajDioTable(1, "7|a|b|c|d");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->broj_para, 7);
    EXPECT_EQ(d->stavke, (std::array<std::string, 4>{"a", "b", "c", "d"}));
    EXPECT_EQ(parovi::ProcitajDioTable(3, "a|b|c|d")->broj_para, 0);

    // Left items 1-4 and 5-8, then right items 1-4 and 5-8.
    const struct {
        int n;
        bool lijevi;
        int prva;
    } dijelovi[] = {{1, true, 1}, {2, true, 5}, {3, false, 1}, {4, false, 5}};
    for (const auto& d : dijelovi) {
        SCOPED_TRACE(d.n);
        EXPECT_EQ(parovi::LijeviDio(d.n), d.lijevi);
        EXPECT_EQ(parovi::PrvaStavkaDijela(d.n), d.prva);
    }

    const auto p = parovi::ProcitajPogodak("32|3|4|6");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ukupno, 32);
    EXPECT_EQ(p->red, 3);
    EXPECT_EQ(p->a, 4);
    EXPECT_EQ(p->poeni, 6);

    const auto m = parovi::ProcitajPromasaj("5|0");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->red, 5);
    EXPECT_EQ(m->a, 0);

    // The handshake and the acknowledgements carry "0" and nothing else.
    EXPECT_TRUE(parovi::JePotvrda(parovi::kPotvrda));
    for (const char* los : {"", "1", "00", "0|0", " 0"}) {
        SCOPED_TRACE(los);
        EXPECT_FALSE(parovi::JePotvrda(los));
    }
}

TEST(PairsMessages, HeadersCarryTheBoardPartOrTheRowWithNoSeparator) {
    EXPECT_EQ(parovi::ZaglavljeDijela(1), "5p1");
    EXPECT_EQ(parovi::ZaglavljeDijela(4), "5p4");
    EXPECT_EQ(parovi::ZaglavljePogotka(3), "5pog3");
    EXPECT_EQ(parovi::ZaglavljePromasaja(8), "5pro8");
    EXPECT_EQ(parovi::ZaglavljePotvrdePogotka(1), "5prPog1");
    EXPECT_EQ(parovi::ZaglavljePotvrdePromasaja(2), "5prPro2");
    EXPECT_EQ(std::string(parovi::kSinhronizacija), "5sinh");
}

}  // namespace
