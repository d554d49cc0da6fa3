// The numbers match's payloads through their one read and one write: what the game sends reads
// back and writes out as the same bytes, an expression the builder could not have written is
// left out, and what a hostile or broken peer could send is refused.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "games/numbers/PorukeRacunka.hpp"

namespace {

enum class Vrsta { Zadatak, Rezultat, Presuda };

// The payload read and written back, or nothing when the read refuses it.
std::optional<std::string> ProcitajIVrati(Vrsta v, const std::string& linija) {
    switch (v) {
        case Vrsta::Zadatak:
            if (const auto z = racunko::ProcitajZadatak(linija)) return racunko::TekstZadatka(*z);
            break;
        case Vrsta::Rezultat:
            if (const auto r = racunko::ProcitajRezultat(linija))
                return racunko::TekstRezultata(static_cast<double>(r->odgovor), r->izraz);
            break;
        case Vrsta::Presuda:
            if (const auto p = racunko::ProcitajPresudu(linija)) return racunko::TekstPresude(*p);
            break;
    }
    return std::nullopt;
}

// The longest expression the builder writes: 99 tokens of at most three characters.
const std::string kNajduziIzraz(297, '9');

TEST(PorukeRacunka, GoodPayloadsReadBackAsTheSameBytesAndEveryOtherIsRefused) {
    const struct {
        const char* red;
        Vrsta vrsta;
        std::string linija;
        // What the read writes back; nothing for a refused payload.
        std::optional<std::string> opet;
    } redovi[] = {
        {"a puzzle", Vrsta::Zadatak, "12|1|2|3|4|10|25", "12|1|2|3|4|10|25"},
        {"the highest numbers", Vrsta::Zadatak, "999|9|9|9|9|20|100", "999|9|9|9|9|20|100"},
        {"the lowest numbers", Vrsta::Zadatak, "1|1|1|1|1|15|50", "1|1|1|1|1|15|50"},
        {"target 0", Vrsta::Zadatak, "0|1|2|3|4|10|25", std::nullopt},
        {"target 1000", Vrsta::Zadatak, "1000|1|2|3|4|10|25", std::nullopt},
        {"a small number 0", Vrsta::Zadatak, "500|0|2|3|4|10|25", std::nullopt},
        {"a small number 10", Vrsta::Zadatak, "500|1|2|3|10|10|25", std::nullopt},
        {"a middle number 12", Vrsta::Zadatak, "500|1|2|3|4|12|25", std::nullopt},
        {"a large number 30", Vrsta::Zadatak, "500|1|2|3|4|10|30", std::nullopt},
        {"a negative large number", Vrsta::Zadatak, "500|1|2|3|4|10|-25", std::nullopt},
        {"a field too few", Vrsta::Zadatak, "500|1|2|3|4|10", std::nullopt},
        {"a field too many", Vrsta::Zadatak, "500|1|2|3|4|10|25|1", std::nullopt},
        {"a letter O for a zero", Vrsta::Zadatak, "500|1|2|3|4|1O|25", std::nullopt},
        {"empty", Vrsta::Zadatak, "", std::nullopt},

        {"an answer and its expression", Vrsta::Rezultat, "11|10+1", "11|10+1"},
        {"brackets and every operator", Vrsta::Rezultat, "500|(7+3)*50-4/2+2", "500|(7+3)*50-4/2+2"},
        {"no expression", Vrsta::Rezultat, "0|", "0|"},
        {"the blank of a player alone", Vrsta::Rezultat, "0| ", "0| "},
        {"the longest expression", Vrsta::Rezultat, "9|" + kNajduziIzraz, "9|" + kNajduziIzraz},
        {"an answer alone", Vrsta::Rezultat, "7", "7|"},
        {"markup for an expression", Vrsta::Rezultat, "12|7<b>", "12|"},
        {"an expression too long", Vrsta::Rezultat, "9|9" + kNajduziIzraz, "9|"},
        {"empty", Vrsta::Rezultat, "", std::nullopt},
        {"a word for an answer", Vrsta::Rezultat, "abc|1", std::nullopt},
        {"a letter for an answer", Vrsta::Rezultat, "x|1", std::nullopt},
        {"a fraction", Vrsta::Rezultat, "3.5|7/2", std::nullopt},
        {"a negative answer", Vrsta::Rezultat, "-4|5-9", std::nullopt},
        {"an exponent", Vrsta::Rezultat, "1e3|x", std::nullopt},
        {"a field too many", Vrsta::Rezultat, "5|5|5", std::nullopt},
        {"an answer beyond int", Vrsta::Rezultat, "99999999999|1", std::nullopt},

        {"nobody scores", Vrsta::Presuda, "0|0", "0|0"},
        {"player 1 is nearer", Vrsta::Presuda, "1|10", "1|10"},
        {"player 2 is exact", Vrsta::Presuda, "2|15", "2|15"},
        {"a winner 3", Vrsta::Presuda, "3|10", std::nullopt},
        {"a winner -1", Vrsta::Presuda, "-1|10", std::nullopt},
        {"7 points", Vrsta::Presuda, "1|7", std::nullopt},
        {"25 points", Vrsta::Presuda, "2|25", std::nullopt},
        {"a great many points", Vrsta::Presuda, "2|99999", std::nullopt},
        {"a field too few", Vrsta::Presuda, "1", std::nullopt},
        {"a field too many", Vrsta::Presuda, "1|10|5", std::nullopt},
        {"no numbers", Vrsta::Presuda, "a|b", std::nullopt},
        {"empty", Vrsta::Presuda, "", std::nullopt},
    };
    for (const auto& r : redovi) {
        SCOPED_TRACE(r.red);
        SCOPED_TRACE(r.linija);
        EXPECT_EQ(ProcitajIVrati(r.vrsta, r.linija), r.opet);
    }
}

TEST(PorukeRacunka, APuzzlesNumbersKeepTheirPlaces) {
    const auto z = racunko::ProcitajZadatak("12|1|2|3|4|10|25");
    ASSERT_TRUE(z);
    EXPECT_EQ(z->broj, 12);
    EXPECT_EQ(z->brojevi, (std::array<int, racunko::kBrojeva + 1>{0, 1, 2, 3, 4, 10, 25}));
}

}  // namespace
