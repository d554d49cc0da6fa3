// The quiz bank's loader, and the draw with its answer shuffle and the played-item memory over the
// loaded bank.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "games/quiz/BankaPitala.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "platform/settings/settings_store.hpp"
#include "state/Main_menu.hpp"
#include "tests/games/quiz/quiz_fixture.hpp"
#include "util/Util.hpp"

namespace quiztest {
namespace {

// Fixture that collects error-level log messages in greske, so a test can check that a bad bank is
// reported and how often. Other levels are dropped while its sink is installed.
class Banka : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        // The sink holds this fixture's address, so the former one is kept for TearDown to put
        // back; otherwise a later log call would write into a destroyed vector.
        stari = engine::setLogSink([this](engine::LogLevel l, const std::string& m) {
            if (l == engine::LogLevel::Error) greske.push_back(m);
        });
    }
    void TearDown() override {
        engine::setLogSink(stari);
        QuizTest::TearDown();
    }
    std::vector<std::string> greske;
    engine::LogSink stari;
};

TEST_F(Banka, EachLineGoesToItsSlotAndLinesTheQuizCannotAskAreSkipped) {
    pitalo::UcitajTekst(
        "Prvo?|2|a|b|c|d\n\nDrugo?|5|a|b|c|d\nTreće?|4|w|x|y|z|višak\r\nKratko?|1|a|b\nČetvrto?|1|p|q|r|s\n");
    // The right answer 5 is outside 1 to 4 and "Kratko?" has two answers, so both are skipped with
    // the blank line. Kept questions are numbered without gaps: the last line lands in slot 3.
    ASSERT_EQ(Main_menu::ukupno_pitanja, 3);
    EXPECT_EQ(Main_menu::pit_pitanje[1], "Prvo?");
    EXPECT_EQ(Main_menu::pit_tacan[1], 2);
    EXPECT_EQ(Main_menu::pit_odg2[1], "b");
    // Fields past the sixth are ignored, a carriage return before the line feed too.
    EXPECT_EQ(Main_menu::pit_pitanje[2], "Treće?");
    EXPECT_EQ(Main_menu::pit_odg4[2], "z");
    EXPECT_EQ(Main_menu::pit_pitanje[3], "Četvrto?");
    EXPECT_EQ(Main_menu::pit_odg1[3], "p");
    EXPECT_FALSE(greske.empty());
}

TEST_F(Banka, TheBankFillsAtMostItsSlotsAndAMissingOrEmptyBankIsAnErrorNotACrash) {
    std::string velika;
    for (int i = 1; i <= 9001; ++i) velika += "P" + std::to_string(i) + "?|1|a|b|c|d\n";
    pitalo::UcitajTekst(velika);
    EXPECT_EQ(Main_menu::ukupno_pitanja, 8999);
    EXPECT_EQ(Main_menu::pit_pitanje[8999], "P8999?");
    // Two lines are over the limit, yet the loader logs one error, not one per line. The first
    // 8999 questions keep their slots.
    EXPECT_EQ(greske.size(), 1u);

    greske.clear();
    engine::setAssetOverride(pitalo::kAsset, std::nullopt);
    engine::setAssetOverride("banks/k.txt", "nije sifra");
    // Cleared by hand so that UcitajJednom really loads; the flag must come back set even though
    // no question was read.
    Main_menu::pitaloUcitana = false;
    pitalo::UcitajJednom();
    EXPECT_TRUE(Main_menu::pitaloUcitana);
    EXPECT_EQ(Main_menu::ukupno_pitanja, 0);
    EXPECT_FALSE(greske.empty());
    engine::setAssetOverride("banks/k.txt", std::nullopt);
    // The flag stays set: the same process does not try again.
    banka(brojnaBanka(3));
    pitalo::UcitajJednom();
    EXPECT_EQ(Main_menu::ukupno_pitanja, 0);
}

TEST_F(Banka, AFreshMemoryTakesTheFirstNumberDrawnAndEveryQuestionCanBeDrawn) {
    pitalo::UcitajTekst(brojnaBanka(5));
    std::set<int> vidjeno;
    for (int i = 0; i < 200; ++i) {
        std::vector<std::string> birano{"0", "0"};
        std::vector<int> kviz;
        const auto iz = pitalo::Izvuci(birano, kviz);
        ASSERT_EQ(birano, (std::vector<std::string>{"0", "0", std::to_string(iz.broj_pitanja)}));
        ASSERT_EQ(kviz, std::vector<int>{iz.broj_pitanja});
        ASSERT_EQ(iz.odgovor[static_cast<std::size_t>(iz.tacan)], "tacno " + std::to_string(iz.broj_pitanja));
        vidjeno.insert(iz.broj_pitanja);
    }
    EXPECT_EQ(vidjeno, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(Banka, AFullMemoryStartsOverKeepingOnlyThisQuizsQuestions) {
    pitalo::UcitajTekst(brojnaBanka(5));
    engine::seedRandom(77);
    // The memory holds the whole bank; questions 2 and 4 were asked in this quiz.
    int prvi = 0;
    do {
        prvi = engine::randomRange(1, 6);
    } while (prvi == 2 || prvi == 4);
    const int prvaZamjena = engine::randomRange(0, 4);
    engine::seedRandom(77);
    std::vector<std::string> birano{"0", "1", "2", "3", "4", "5"};
    std::vector<int> kviz{2, 4};
    const auto iz = pitalo::Izvuci(birano, kviz);
    EXPECT_EQ(iz.broj_pitanja, prvi);
    EXPECT_EQ(birano, (std::vector<std::string>{"0", "2", "4", std::to_string(prvi)}));
    EXPECT_EQ(kviz, (std::vector<int>{2, 4, prvi}));
    // The shuffle's picks come after the draws.
    EXPECT_EQ(iz.odgovor[1] == Main_menu::pit_odg1[static_cast<std::size_t>(prvi)], prvaZamjena == 0);
    // A damaged entry matches nothing: the one free question is found.
    std::vector<std::string> ostecena{"1", "dva", "", "3", "4", "5", " 2"};
    std::vector<int> prazan;
    EXPECT_EQ(pitalo::Izvuci(ostecena, prazan).broj_pitanja, 2);
}

TEST_F(Banka, NoQuestionComesTwiceInOneQuizHoweverFullTheMemory) {
    const struct {
        const char* opis;
        int pitanja;
        std::vector<std::string> memorija;
    } slucajevi[] = {
        // Thirty draws that all hit the memory left the 30th standing, played or not. An empty
        // memory here stands for every question but 17 played.
        {"one question free in forty", 40, {}},
        {"a bank only a little larger than a quiz", 12, {"0", "0"}},
        {"a memory that holds the bank already",
         15,
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"}},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        pitalo::UcitajTekst(brojnaBanka(s.pitanja));
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(seed);
            engine::seedRandom(seed);
            auto birano = s.memorija;
            if (birano.empty()) {
                // Every question but 17 was played.
                for (int n = 1; n <= s.pitanja; ++n)
                    if (n != 17) birano.push_back(std::to_string(n));
                std::vector<int> kviz;
                EXPECT_EQ(pitalo::Izvuci(birano, kviz).broj_pitanja, 17);
                continue;
            }
            // Twenty quizzes of ten with the memory carried from one to the next.
            for (int k = 0; k < 20; ++k) {
                std::vector<int> kviz;
                for (int i = 0; i < 10; ++i) pitalo::Izvuci(birano, kviz);
                EXPECT_EQ(std::set<int>(kviz.begin(), kviz.end()).size(), kviz.size()) << "quiz " << k;
                // Starting over keeps the memory below the bank and one quiz.
                EXPECT_LE(birano.size(), static_cast<std::size_t>(1 + s.pitanja + 10));
            }
        }
    }
}

TEST_F(Banka, TheShownOrderDecidesWhereTheRightAnswerStands) {
    pitalo::UcitajTekst("P?|3|jedan|dva|tri|četiri\nQ?|1|a|b|c|d");
    // The order lists bank answers by shown position, from 1, with index 0 left empty. Right
    // answer 3 is third in {2, 4, 3, 1}; in the second call right answer 1 is last, so tacan
    // becomes 4.
    const auto iz = pitalo::Rasporedi(1, {2, 4, 3, 1});
    EXPECT_EQ(iz.odgovor, (std::array<std::string, 5>{"", "dva", "četiri", "tri", "jedan"}));
    EXPECT_EQ(iz.tacan, 3);
    EXPECT_EQ(pitalo::Rasporedi(2, {4, 3, 2, 1}).tacan, 4);
}

TEST_F(Banka, TheCapsOfTheTwoModesRestartOnlyALongerMemory) {
    Util util;
    // Stores n entries counting the leading 0: spremi(3) writes "0|1|2".
    auto spremi = [](int n) {
        std::string s = "0";
        for (int i = 1; i < n; ++i) s += "|" + std::to_string(i);
        platform::settings().setString(pitalo::kMemorija, s);
    };
    spremi(2001);
    EXPECT_EQ(util.UcitajBiranaPitanja({}, pitalo::kMemorija, pitalo::kKapaSingle),
              std::vector<std::string>{"0"});
    // The same stored memory still has 2001 entries here, so the restart above changed only the
    // returned list, not the settings.
    EXPECT_EQ(util.UcitajBiranaPitanja({}, pitalo::kMemorija, pitalo::kKapaMulti).size(), 2001u);
    spremi(2000);
    EXPECT_EQ(util.UcitajBiranaPitanja({}, pitalo::kMemorija, pitalo::kKapaSingle).size(), 2000u);
    spremi(3001);
    EXPECT_EQ(util.UcitajBiranaPitanja({}, pitalo::kMemorija, pitalo::kKapaMulti),
              std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace quiztest
