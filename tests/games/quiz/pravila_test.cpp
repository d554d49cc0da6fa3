// The quiz's rules with no scene: the answer times in whole hundredths, the reading of the match's
// room payloads and the points of an answer.

#include <gtest/gtest.h>

#include <cstdint>

#include "games/quiz/PorukePitala.hpp"
#include "games/quiz/VrijemeOdgovora.hpp"

namespace {

TEST(VrijemeOdgovora, WholeHundredthsRoundedHalfToEvenAndWrittenTheSameEverywhere) {
    EXPECT_EQ(pitalo::Stotinke(2.125), 212);
    EXPECT_EQ(pitalo::Stotinke(2.375), 238);
    EXPECT_EQ(pitalo::Stotinke(0.0), 0);
    EXPECT_EQ(pitalo::Stotinke(3.41), 341);
    EXPECT_EQ(pitalo::Stotinke(31.0 / 30.0), 103);
    const struct {
        std::int64_t stotinke;
        const char* tekst;
    } tekstovi[] = {{212, "2.12"}, {5, "0.05"}, {1100, "11.00"}, {12340, "123.40"}, {0, "0.00"}};
    for (const auto& t : tekstovi) {
        EXPECT_EQ(pitalo::TekstStotinki(t.stotinke), t.tekst);
        EXPECT_EQ(pitalo::ProcitajStotinke(t.tekst), t.stotinke) << t.tekst;
    }
    for (const char* los : {"2,12", "2.1", "2.123", "-1.00", ".12", "12", "", "abc", "1e.00", "12345678.00",
                            "1.0x", "+1.00", " 1.00"})
        EXPECT_EQ(pitalo::ProcitajStotinke(los), std::nullopt) << los;
}

TEST(PorukePitala, PayloadsTheOtherPhoneCouldNotHaveSentReadAsNothing) {
    const auto prvi = pitalo::ProcitajPrviDio("3|17|Zagreb|Beč", 40);
    ASSERT_TRUE(prvi);
    EXPECT_EQ(prvi->tacan, 3);
    EXPECT_EQ(prvi->broj_pitanja, 17);
    EXPECT_EQ(prvi->odgovor2, "Beč");
    for (const char* los :
         {"0|17|a|b", "5|17|a|b", "3|0|a|b", "3|41|a|b", "x|1|a|b", "3|1|a", "3|-2|a|b", ""})
        EXPECT_FALSE(pitalo::ProcitajPrviDio(los, 40)) << los;
    EXPECT_TRUE(pitalo::ProcitajDrugiDio("Rim|Pariz"));
    EXPECT_FALSE(pitalo::ProcitajDrugiDio("Rim"));

    const auto odg = pitalo::ProcitajOdgovor("4|3.45");
    ASSERT_TRUE(odg);
    EXPECT_EQ(odg->a, 4);
    EXPECT_EQ(odg->stotinke, 345);
    EXPECT_EQ(pitalo::TekstOdgovora(2, 212), "2|2.12");
    for (const char* los : {"5|1.00", "-1|1.00", "2|1,00", "2|", "2", "2|abc", "|1.00"})
        EXPECT_FALSE(pitalo::ProcitajOdgovor(los)) << los;

    const auto p = pitalo::ProcitajPoene("57|-3|2");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ukupno, 57);
    EXPECT_EQ(p->pitalo, -3);
    for (const char* los : {"57|6", "57|x|1", "57|6|9", "99999999999|6|1"})
        EXPECT_FALSE(pitalo::ProcitajPoene(los)) << los;
}

TEST(PorukePitala, OnlyTheStrictlyFasterOfTwoRightAnswersScoresAndATieScoresBoth) {
    const struct {
        int a, o, R;
        std::int64_t v, t;
        int moji, njegovi;
    } slucajevi[] = {
        {2, 2, 2, 341, 345, 6, 0},  // own strictly faster
        {2, 2, 2, 345, 341, 0, 6},  // opponent strictly faster
        {2, 2, 2, 400, 400, 6, 6},  // a tie in whole hundredths is a tie on both phones
        {2, 1, 2, 500, 100, 6, -3},  {2, 0, 2, 500, 1100, 6, 0},  {1, 2, 2, 100, 500, -3, 6},
        {0, 2, 2, 1100, 500, 0, 6},  {1, 1, 3, 200, 300, -3, -3}, {2, 0, 3, 200, 1100, -3, 0},
        {0, 0, 3, 1100, 1100, 0, 0},
    };
    for (const auto& s : slucajevi) {
        EXPECT_EQ(pitalo::BodoviZaOdgovor(s.a, s.o, s.R, s.v, s.t), s.moji)
            << s.a << s.o << s.R << s.v << s.t;
        EXPECT_EQ(pitalo::BodoviZaOdgovor(s.o, s.a, s.R, s.t, s.v), s.njegovi)
            << s.a << s.o << s.R << s.v << s.t;
    }
}

}  // namespace
