// The associations match's room messages: every line the game sends reads back to the same fields
// and is written again byte for byte, and every line it could not have sent reads as nothing. The
// bad rows include the moves a hostile peer sends in the match's own tests.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "games/associations/PorukeAsocijacija.hpp"

namespace {

using namespace asocijacije;

// The keyboard's longest answer.
constexpr int kZnakova = 26;

std::string puta(int n, const std::string& znak) {
    std::string s;
    for (int i = 0; i < n; ++i) s += znak;
    return s;
}

// Reads a line and, when it is taken, writes it again.
using Citac = std::function<std::optional<std::string>(std::string_view)>;

struct Slucaj {
    const char* vrsta;
    std::string tekst;
    Citac procitajINapisi;
};

template <class T, class Procitaj, class Napisi>
Citac kao(Procitaj procitaj, Napisi napisi) {
    return [=](std::string_view t) -> std::optional<std::string> {
        const std::optional<T> p = procitaj(t);
        if (!p) return std::nullopt;
        return napisi(*p);
    };
}

Citac dio(int n) {
    return kao<DioTable>([n](std::string_view t) { return ProcitajDioTable(n, t); },
                         [n](const DioTable& d) { return TekstDijelaTable(n, d); });
}

const Citac kOtvori = kao<Otvaranje>(ProcitajOtvaranje, TekstOtvaranja);
const Citac kOdgovori =
    kao<Odgovor>([](std::string_view t) { return ProcitajOdgovor(t, kZnakova); }, TekstOdgovora);
const Citac kProdji = kao<Dalje>(ProcitajDalje, TekstDalje);

TEST(AssociationsMessages, LinesTheGameSendsComeBackByteForByte) {
    const Slucaj dobri[] = {
        {"part 1", "17|PIJESAK", dio(1)},
        {"part 1", "1|", dio(1)},  // a field travels as it is held, empty too
        {"part 2", "SUNCOBRAN|LEŽALJKA|PEŠKIR|PLAŽA|JEDRO", dio(2)},
        {"part 5", "PJENA|PLIMA|OSEKA|TALAS,VAL|MORE", dio(5)},
        {"clue", "1", kOtvori},
        {"clue", "19", kOtvori},
        {"clue", "6", kOtvori},
        {"answer", "5|PLAŽA|0", kOdgovori},
        {"answer", "10||1", kOdgovori},  // a wrong answer with nothing typed
        {"answer", "21|MORE|3", kOdgovori},
        {"answer", "20|" + puta(26, "Ž") + "|2", kOdgovori},  // the longest, in letters
        {"answer", "15|DVIJE RIJEČI|0", kOdgovori},
        {"pass", "0", kProdji},
        {"pass", "3", kProdji},
    };
    for (const auto& s : dobri) {
        SCOPED_TRACE(std::string(s.vrsta) + " " + s.tekst);
        EXPECT_EQ(s.procitajINapisi(s.tekst), s.tekst);
    }
}

TEST(AssociationsMessages, LinesTheGameCouldNotHaveSentAreRefused) {
    const Slucaj losi[] = {
        // Board part 1: a positive line number written as the game writes numbers, and field 1.
        {"part 1", "x|PIJESAK", dio(1)},
        {"part 1", "0|PIJESAK", dio(1)},
        {"part 1", "-3|PIJESAK", dio(1)},
        {"part 1", "017|PIJESAK", dio(1)},
        {"part 1", "99999999999|PIJESAK", dio(1)},
        {"part 1", "17|PIJESAK|VIŠAK", dio(1)},
        {"part 1", "17", dio(1)},
        // Board parts 2 to 5: exactly five fields.
        {"part 3", "KORMILO|SIDRO|PALUBA|BROD", dio(3)},
        {"part 3", "KORMILO|SIDRO|PALUBA|BROD|SO|", dio(3)},
        {"part 4", "", dio(4)},
        // No board has a part 0 or 6.
        {"part 0", "a|b|c|d|e", dio(0)},
        {"part 6", "a|b|c|d|e", dio(6)},
        // A clue opened: clue fields only.
        {"clue", "5", kOtvori},
        {"clue", "20", kOtvori},
        {"clue", "21", kOtvori},
        {"clue", "0", kOtvori},
        {"clue", "22", kOtvori},
        {"clue", "-1", kOtvori},
        {"clue", "x", kOtvori},
        {"clue", "", kOtvori},
        {"clue", "99999999999", kOtvori},
        {"clue", "03", kOtvori},
        {"clue", "3|0", kOtvori},
        // An answer: a solution field or the final, the text, a count 0 to 3.
        {"answer", "7|KORMILO|0", kOdgovori},
        {"answer", "0|X|0", kOdgovori},
        {"answer", "22|X|0", kOdgovori},
        {"answer", "5|PLAŽA", kOdgovori},
        {"answer", "5|PLAŽA|0|0", kOdgovori},
        {"answer", "5|PLAŽA|9", kOdgovori},
        {"answer", "5|PLAŽA|4", kOdgovori},
        {"answer", "5|PLAŽA|-1", kOdgovori},
        {"answer", "5|PLAŽA|", kOdgovori},
        {"answer", "x|PLAŽA|0", kOdgovori},
        {"answer", "05|PLAŽA|0", kOdgovori},
        {"answer", "5|" + puta(27, "A") + "|0", kOdgovori},  // more than the keyboard takes
        // A pass: a count 0 to 3 and nothing else.
        {"pass", "4", kProdji},
        {"pass", "-1", kProdji},
        {"pass", "", kProdji},
        {"pass", "x", kProdji},
        {"pass", "01", kProdji},
        {"pass", "1|1", kProdji},
    };
    for (const auto& s : losi) {
        SCOPED_TRACE(std::string(s.vrsta) + " " + s.tekst);
        EXPECT_EQ(s.procitajINapisi(s.tekst), std::nullopt);
    }
}

TEST(AssociationsMessages, FieldsReadAreTheOnesTheSenderMeant) {
    const auto prvi = ProcitajDioTable(1, "17|PIJESAK");
    ASSERT_TRUE(prvi);
    EXPECT_EQ(prvi->broj, 17);
    EXPECT_EQ(prvi->polja, std::vector<std::string>{"PIJESAK"});
    const auto drugi = ProcitajDioTable(2, "A2|A3|A4|A|B1");
    ASSERT_TRUE(drugi);
    EXPECT_EQ(drugi->polja, (std::vector<std::string>{"A2", "A3", "A4", "A", "B1"}));

    // Each part's fields: 1 alone, then five each, so "6p5" ends with the final.
    const struct {
        int dio, prvo, polja;
    } dijelovi[] = {{1, 1, 1}, {2, 2, 5}, {3, 7, 5}, {4, 12, 5}, {5, 17, 5}};
    for (const auto& d : dijelovi) {
        SCOPED_TRACE(d.dio);
        EXPECT_EQ(PrvoPoljeDijela(d.dio), d.prvo);
        EXPECT_EQ(PoljaUDijelu(d.dio), d.polja);
    }
    EXPECT_EQ(PrvoPoljeDijela(kDijelovaTable) + PoljaUDijelu(kDijelovaTable) - 1, 21);

    const auto odg = ProcitajOdgovor("10||1", kZnakova);
    ASSERT_TRUE(odg);
    EXPECT_EQ(odg->k, 10);
    EXPECT_EQ(odg->tekst, "");
    EXPECT_EQ(odg->korak, 1);
    EXPECT_EQ(ProcitajOtvaranje("14")->k, 14);
    EXPECT_EQ(ProcitajDalje("2")->korak, 2);

    // The handshake and the acknowledgement carry "0" and nothing else.
    EXPECT_TRUE(JePotvrda(kPotvrda));
    for (const char* los : {"", "1", "00", "0|0", " 0"}) {
        SCOPED_TRACE(los);
        EXPECT_FALSE(JePotvrda(los));
    }
}

TEST(AssociationsMessages, HeadersAreTheGamesOwn) {
    EXPECT_EQ(ZaglavljeDijela(1), "6p1");
    EXPECT_EQ(ZaglavljeDijela(5), "6p5");
    EXPECT_EQ(std::string(kSinhronizacija), "6sinh");
    EXPECT_EQ(std::string(kOtvaranje), "6t0");
    EXPECT_EQ(std::string(kOdgovor), "6rj0");
    EXPECT_EQ(std::string(kDalje), "6dalj0");
    EXPECT_EQ(std::string(kPotvrdaPoteza), "6pr0");
}

}  // namespace
