// The associations bank as the game loads it, and the draw with its played-item memory.

#include <gtest/gtest.h>

#include <set>

#include "games/associations/AsocijacijeBanka.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/state_reset.hpp"
#include "platform/settings/memory_settings_store.hpp"
#include "state/Main_menu.hpp"
#include "tests/games/associations/asocijacije_fixture.hpp"
#include "util/Util.hpp"

namespace asoctest {
namespace {

// The bank lives in static Main_menu fields and the played-item memory in the settings, so both
// are renewed before a case and the program state is reset again after it. Without that, lines or
// draws from one case would decide the result of the next. The two memorija overloads read and
// write the stored text directly, which lets a case set up a history without playing it.
class Banka : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setSettings(std::make_unique<platform::MemorySettingsStore>());
        engine::resetProgramState();
    }
    void TearDown() override { engine::resetProgramState(); }
    std::string memorija() const { return platform::settings().getString(asocijacije::kMemorija, "<none>"); }
    void memorija(const std::string& s) { platform::settings().setString(asocijacije::kMemorija, s); }
    Util util;
};

// A bank of lines "A1|...|F" whose final names the line.
std::string red(int n) {
    // Twenty fields with a separator after each, then the final, make the 21 fields of a full
    // line: red(3) ends in "p20|konacno3".
    std::string s;
    for (int f = 1; f <= 20; ++f) s += "p" + std::to_string(f) + "|";
    return s + "konacno" + std::to_string(n);
}

TEST_F(Banka, LinesAreStoredUpperCasedFromSlotOneWithNothingTrimmed) {
    asocijacije::UcitajTekst(std::string(kRed1) + "\r\n" + kRed2 + "\n");
    EXPECT_EQ(Main_menu::ukupno_asocijacija, 3);
    EXPECT_EQ(Main_menu::asocijacije[1].substr(0, 16), "PIJESAK|SUNCOBRA");
    EXPECT_EQ(Main_menu::asocijacije[1].back(), '\r');
    EXPECT_EQ(Main_menu::asocijacije[3], "");
    const auto p = asocijacije::PoljaReda(2);
    // Fields count from 1, with column solutions at 5, 10, 15 and 20 and the final at 21.
    // Alternatives stay together in one field until PrviOdgovor takes the first.
    EXPECT_EQ(p[3], "STRANICA");
    EXPECT_EQ(p[13], "DVOJKA, TROJKA");
    EXPECT_EQ(p[20], "NASTAVNIK, UČITELJ");
    EXPECT_EQ(p[21], "ŠKOLA");
    EXPECT_EQ(asocijacije::PrviOdgovor(p[10]), "TABLA");
}

TEST_F(Banka, EveryLineIsPlayableWithOrWithoutAFinalLineFeed) {
    const struct {
        const char* opis;
        std::string tekst;
        std::set<int> brojevi;
    } slucajevi[] = {
        {"one line", red(1), {1}},
        {"one line and a line feed", red(1) + "\n", {1}},
        {"three lines", red(1) + "\n" + red(2) + "\n" + red(3), {1, 2, 3}},
        {"three lines and a line feed", red(1) + "\n" + red(2) + "\n" + red(3) + "\n", {1, 2, 3}},
        {"an empty and a short line are never drawn", red(1) + "\n\nkratak|red\n" + red(4) + "\n", {1, 4}},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        engine::resetProgramState();
        asocijacije::UcitajTekst(s.tekst);
        std::set<int> izvuceni;
        for (int i = 0; i < 200; ++i) {
            // The draw appends to the memory, so it is put back each time; otherwise earlier draws
            // would keep lines out and the set would not show what is drawable.
            memorija("0|0");
            izvuceni.insert(asocijacije::IzvuciBroj(util, asocijacije::kMemorijaSingle));
        }
        EXPECT_EQ(izvuceni, s.brojevi);
    }
    // With no playable line the draw gives 0, which is no line's slot, and leaves the memory as it
    // was.
    engine::resetProgramState();
    asocijacije::UcitajTekst("");
    memorija("0|0");
    EXPECT_EQ(asocijacije::IzvuciBroj(util, asocijacije::kMemorijaSingle), 0);
    EXPECT_EQ(memorija(), "0|0");
}

TEST_F(Banka, TheMemoryKeepsPlayedLinesOutUntilItOverflows) {
    asocijacije::UcitajTekst(red(1) + "\n" + red(2) + "\n" + red(3) + "\n");
    // Two of three played: the third comes (a miss in 30 draws has odds of (2/3)^30).
    engine::seedRandom(7);
    memorija("0|1|3");
    EXPECT_EQ(asocijacije::IzvuciBroj(util, asocijacije::kMemorijaSingle), 2);
    EXPECT_EQ(memorija(), "0|1|3|2");
    // All played: the memory starts over, keeping this game's earlier board out of the draw.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        engine::seedRandom(seed);
        memorija("0|1|3|2");
        const int n = asocijacije::IzvuciBroj(util, asocijacije::kMemorijaMulti, 3);
        EXPECT_TRUE(n == 1 || n == 2) << n;
        EXPECT_EQ(memorija(), "0|3|" + std::to_string(n));
    }
    // A single-player memory of 801 entries restarts from "0"; 1000 still fit the match's cap.
    std::string puna = "0";
    for (int i = 1; i <= 800; ++i) puna += "|1";
    memorija(puna);
    const int m = asocijacije::IzvuciBroj(util, asocijacije::kMemorijaSingle);
    EXPECT_EQ(memorija(), "0|" + std::to_string(m));
    memorija(puna);
    asocijacije::IzvuciBroj(util, asocijacije::kMemorijaMulti);
    EXPECT_EQ(memorija().size(), puna.size() + 2);
}

TEST_F(Banka, OneUnplayedLineAmongManyIsFoundHoweverTheThirtyDrawsFall) {
    std::string banka;
    for (int n = 1; n <= 40; ++n) banka += red(n) + "\n";
    asocijacije::UcitajTekst(banka);
    std::string igrano = "0";
    for (int n = 1; n <= 40; ++n)
        if (n != 17) igrano += "|" + std::to_string(n);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        engine::seedRandom(seed);
        memorija(igrano);
        EXPECT_EQ(asocijacije::IzvuciBroj(util, asocijacije::kMemorijaMulti, 5), 17);
    }
}

}  // namespace
}  // namespace asoctest
