// The letters match's payloads through their one read and one write: what the game sends reads
// back and writes out as the same bytes, and what a hostile or broken peer could send is refused.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "games/letters/PorukeTvorke.hpp"

namespace {

enum class Vrsta { Slova, Poeni1, Poeni2 };

// The payload read and written back, or nothing when the read refuses it.
std::optional<std::string> ProcitajIVrati(Vrsta v, const std::string& linija) {
    if (v == Vrsta::Slova) {
        const auto s = tvorka::ProcitajSlova(linija);
        return s ? std::optional(tvorka::TekstSlova(*s)) : std::nullopt;
    }
    const auto p = tvorka::ProcitajPoene(linija, v == Vrsta::Poeni1 ? 1 : 2);
    return p ? std::optional(tvorka::TekstPoena(*p)) : std::nullopt;
}

const std::string kSlova = "KOSAVNICA|K|O|S|A|V|N|I|C|A|B|D|E";

TEST(PorukeTvorke, GoodPayloadsReadBackAsTheSameBytesAndEveryOtherIsRefused) {
    const struct {
        const char* red;
        Vrsta vrsta;
        std::string linija;
        bool dobra;
    } redovi[] = {
        {"a draw", Vrsta::Slova, kSlova, true},
        {"digraph tiles", Vrsta::Slova, "LJUBAV|Lj|U|B|A|V|K|O|S|A|N|I|C", true},
        {"tiles with diacritics", Vrsta::Slova, "DŽEMPERI|Dž|E|M|P|E|R|I|Š|Ć|Đ|Ž|Nj", true},
        {"empty", Vrsta::Slova, "", false},
        {"only separators", Vrsta::Slova, "|||||||||||||", false},
        {"the word alone", Vrsta::Slova, "KOSAVNICA", false},
        {"no word", Vrsta::Slova, "|K|O|S|A|V|N|I|C|A|B|D|E", false},
        {"a tile too few", Vrsta::Slova, "KOSAVNICA|K|O|S|A|V|N|I|C|A|B|D", false},
        {"a tile too many", Vrsta::Slova, kSlova + "|E", false},
        {"an empty tile", Vrsta::Slova, "KOSAVNICA|K|O|S|A|V|N|I|C|A|B|D|", false},
        {"a letter no tile carries", Vrsta::Slova, "KOSAVNICA|K|O|S|A|V|N|I|C|A|B|D|Q", false},
        {"two letters on a tile", Vrsta::Slova, "KOSAVNICA|K|O|S|A|V|N|I|C|A|B|D|EE", false},
        {"a digraph in small letters", Vrsta::Slova, "KOSAVNICA|K|O|S|A|V|N|I|C|A|B|D|lj", false},
        {"half a character", Vrsta::Slova, "KOSAVNICA|K|O|S|A|V|N|I|C|A|B|D|\xC4", false},

        {"player 2 scores", Vrsta::Poeni1, "2|4|19|4|19", true},
        {"nobody scores", Vrsta::Poeni1, "0|0|0|0|0", true},
        {"the most one round gives", Vrsta::Poeni1, "1|22|22|22|22", true},
        {"the most two rounds give", Vrsta::Poeni2, "2|44|44|22|22", true},
        {"empty", Vrsta::Poeni1, "", false},
        {"a field too few", Vrsta::Poeni1, "1|19|4|19", false},
        {"a field too many", Vrsta::Poeni1, "1|9|0|9|0|0", false},
        {"a code beyond 2", Vrsta::Poeni1, "3|19|4|19|4", false},
        {"a number with a letter after it", Vrsta::Poeni1, "1|19|4|19|4x", false},
        {"an empty field", Vrsta::Poeni1, "1|19||19|4", false},
        {"a field that is no number", Vrsta::Poeni1, "1|19|x|19|4", false},
        {"no numbers at all", Vrsta::Poeni1, "a|b|c|d|e", false},
        {"a number beyond int", Vrsta::Poeni1, "1|99999999999|4|19|4", false},
        {"forged totals of player 1", Vrsta::Poeni1, "1|2147483647|0|2147483647|0", false},
        {"forged totals of player 2", Vrsta::Poeni1, "2|0|2147483647|0|2147483647", false},
        {"more than one round gives", Vrsta::Poeni1, "1|23|0|23|0", false},
        {"a round-2 total in round 1", Vrsta::Poeni1, "2|0|44|0|22", false},
        {"more than two rounds give", Vrsta::Poeni2, "2|45|0|0|22", false},
        {"round points beyond a round", Vrsta::Poeni2, "1|23|0|23|0", false},
        {"a negative total", Vrsta::Poeni1, "1|-5|0|0|0", false},
        {"negative round points", Vrsta::Poeni1, "2|0|10|0|-10", false},
    };
    for (const auto& r : redovi) {
        SCOPED_TRACE(r.red);
        SCOPED_TRACE(r.linija);
        const auto opet = ProcitajIVrati(r.vrsta, r.linija);
        if (r.dobra) {
            EXPECT_EQ(opet, r.linija);
        } else {
            EXPECT_EQ(opet, std::nullopt);
        }
    }
}

TEST(PorukeTvorke, TheReadGivesEachFieldItsPlace) {
    const auto s = tvorka::ProcitajSlova("LJUBAV|Lj|U|B|A|V|K|O|S|A|N|I|C");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rijec, "LJUBAV");
    EXPECT_EQ(s->slovo.front(), "Lj");
    EXPECT_EQ(s->slovo.back(), "C");
    // Code, player 1's total, player 2's total, player 1's and player 2's round points.
    EXPECT_EQ(tvorka::ProcitajPoene("2|23|13|4|9", 2), (tvorka::Poeni{2, 23, 13, 4, 9}));
}

TEST(PorukeTvorke, AWordTravelsAsTypedAndNoWordAsOneBlank) {
    EXPECT_EQ(tvorka::TekstRijeci("KOSA"), "KOSA");
    EXPECT_EQ(tvorka::TekstRijeci("LjUBAV"), "LjUBAV");
    EXPECT_EQ(tvorka::TekstRijeci(""), " ");
}

}  // namespace
