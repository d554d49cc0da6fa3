// The quiz match's room messages: every line the game sends reads back to the same fields and is
// written again byte for byte, and every line it could not have sent reads as nothing.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "games/quiz/PorukePitala.hpp"

namespace {

// The bank of the phone that reads the question: 40 questions.
constexpr int kPitanjaUBanci = 40;

using Citac = std::function<std::optional<std::string>(std::string_view)>;

// Reads a line of one kind and, when it is taken, writes it again.
template <class T, class Procitaj, class Napisi>
Citac kao(Procitaj procitaj, Napisi napisi) {
    return [=](std::string_view tekst) -> std::optional<std::string> {
        const std::optional<T> procitano = procitaj(tekst);
        if (!procitano) return std::nullopt;
        return napisi(*procitano);
    };
}

const Citac kPrviDio = kao<pitalo::PrviDio>(
    [](std::string_view t) { return pitalo::ProcitajPrviDio(t, kPitanjaUBanci); }, pitalo::TekstPrvogDijela);
const Citac kDrugiDio = kao<pitalo::DrugiDio>(pitalo::ProcitajDrugiDio, pitalo::TekstDrugogDijela);
const Citac kOdgovor = kao<pitalo::Odgovor>(
    pitalo::ProcitajOdgovor, [](const pitalo::Odgovor& o) { return pitalo::TekstOdgovora(o.a, o.stotinke); });
const Citac kPoeni = kao<pitalo::Poeni>(pitalo::ProcitajPoene, pitalo::TekstPoena);

struct Slucaj {
    const char* vrsta;
    const char* tekst;
    const Citac& citac;
};

TEST(QuizMessages, LinesTheGameSendsComeBackByteForByte) {
    const Slucaj dobri[] = {
        {"question, first half", "3|17|Zagreb|Beč", kPrviDio},
        {"question, first half", "1|40|Da, ali samo zimi|Ne", kPrviDio},
        {"question, first half", "4|1|1848.|", kPrviDio},
        {"question, second half", "Rim|Pariz", kDrugiDio},
        {"question, second half", "Sava i Drava|Dunav", kDrugiDio},
        {"answer", "4|3.45", kOdgovor},
        {"answer", "0|11.00", kOdgovor},  // no answer before the clock ran out
        {"answer", "2|0.05", kOdgovor},
        {"answer", "1|123.40", kOdgovor},  // after the game stood still behind a notice
        {"totals", "57|-3|2", kPoeni},
        {"totals", "0|0|0", kPoeni},
        {"totals", "-12|-3|4", kPoeni},
    };
    for (const auto& s : dobri) {
        SCOPED_TRACE(std::string(s.vrsta) + " " + s.tekst);
        EXPECT_EQ(s.citac(s.tekst), std::string(s.tekst));
    }
}

TEST(QuizMessages, LinesTheGameCouldNotHaveSentAreRefused) {
    const Slucaj losi[] = {
        // The first half: the right position 1 to 4, a question of the own bank, exactly two answers.
        {"question, first half", "0|17|a|b", kPrviDio},
        {"question, first half", "5|17|a|b", kPrviDio},
        {"question, first half", "3|0|a|b", kPrviDio},
        {"question, first half", "3|41|a|b", kPrviDio},
        {"question, first half", "x|1|a|b", kPrviDio},
        {"question, first half", "3|-2|a|b", kPrviDio},
        {"question, first half", "03|17|a|b", kPrviDio},
        {"question, first half", "3|017|a|b", kPrviDio},
        {"question, first half", "3|1|a", kPrviDio},
        {"question, first half", "3|17|a|b|c", kPrviDio},
        {"question, first half", "", kPrviDio},
        // The second half: exactly two answers.
        {"question, second half", "Rim", kDrugiDio},
        {"question, second half", "Rim|Pariz|Beč", kDrugiDio},
        {"question, second half", "", kDrugiDio},
        // The answer: 0 to 4 and a time with exactly two decimals and ".".
        {"answer", "5|1.00", kOdgovor},
        {"answer", "-1|1.00", kOdgovor},
        {"answer", "2|1,00", kOdgovor},
        {"answer", "2|1.0", kOdgovor},
        {"answer", "2|01.00", kOdgovor},
        {"answer", "02|1.00", kOdgovor},
        {"answer", "+2|1.00", kOdgovor},
        {"answer", "2|", kOdgovor},
        {"answer", "2", kOdgovor},
        {"answer", "2|abc", kOdgovor},
        {"answer", "|1.00", kOdgovor},
        {"answer", "2|1.00|1", kOdgovor},
        // The totals: two whole numbers and the answer 0 to 4.
        {"totals", "57|6", kPoeni},
        {"totals", "57|x|1", kPoeni},
        {"totals", "57|6|9", kPoeni},
        {"totals", "99999999999|6|1", kPoeni},
        {"totals", "057|6|1", kPoeni},
        {"totals", "57|+6|1", kPoeni},
        {"totals", "57|6|1|1", kPoeni},
    };
    for (const auto& s : losi) {
        SCOPED_TRACE(std::string(s.vrsta) + " " + s.tekst);
        EXPECT_EQ(s.citac(s.tekst), std::nullopt);
    }
}

TEST(QuizMessages, FieldsReadAreTheOnesTheSenderMeant) {
    const auto prvi = pitalo::ProcitajPrviDio("3|17|Zagreb|Beč", kPitanjaUBanci);
    ASSERT_TRUE(prvi);
    EXPECT_EQ(prvi->tacan, 3);
    EXPECT_EQ(prvi->broj_pitanja, 17);
    EXPECT_EQ(prvi->odgovor1, "Zagreb");
    EXPECT_EQ(prvi->odgovor2, "Beč");
    // The question number is checked against the reader's own bank.
    EXPECT_FALSE(pitalo::ProcitajPrviDio("3|17|Zagreb|Beč", 16));
    const auto drugi = pitalo::ProcitajDrugiDio("Rim|Pariz");
    ASSERT_TRUE(drugi);
    EXPECT_EQ(drugi->odgovor3, "Rim");
    EXPECT_EQ(drugi->odgovor4, "Pariz");
    const auto odg = pitalo::ProcitajOdgovor("4|3.45");
    ASSERT_TRUE(odg);
    EXPECT_EQ(odg->a, 4);
    EXPECT_EQ(odg->stotinke, 345);
    const auto p = pitalo::ProcitajPoene("57|-3|2");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ukupno, 57);
    EXPECT_EQ(p->pitalo, -3);
    EXPECT_EQ(p->a, 2);

    // The handshake carries "0" and nothing else.
    EXPECT_TRUE(pitalo::JeSinhronizacija("0"));
    for (const char* los : {"", "1", "00", "0|0", " 0"}) {
        SCOPED_TRACE(los);
        EXPECT_FALSE(pitalo::JeSinhronizacija(los));
    }
}

TEST(QuizMessages, HeadersCarryTheQuestionNumberWithNoLeadingZero) {
    EXPECT_EQ(pitalo::ZaglavljePrvogDijela(1), "4pit1-1");
    EXPECT_EQ(pitalo::ZaglavljeDrugogDijela(10), "4pit10-2");
    EXPECT_EQ(pitalo::ZaglavljeSinhronizacije(10), "4sinh10");
    EXPECT_STREQ(pitalo::kZaglavljeOdgovora, "4pov");
    EXPECT_STREQ(pitalo::kZaglavljePoena, "4po");
}

}  // namespace
