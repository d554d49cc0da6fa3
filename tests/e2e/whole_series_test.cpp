// A whole single-player series in the real program: a headless `kviz --control` process logged in
// to a real kviz-web starts a series from the hub and plays every game with a move of its own (a
// word, a compute, a row, an answer to each question, a pick, a column and the final), each game
// starting from the total the one before left, to the result screen, whose total reaches kviz-web.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/whole_run_fixture.hpp"

namespace {

class WholeSeries : public e2etest::WholeRunTest {
protected:
    // Steps the other program until it shows `scene`; every scene on the way is noted.
    bool reach(const std::string& scene, int frames = 3000) {
        return otherUntil(
            [&] {
                const std::string s = other->value("scene");
                if (seen.empty() || seen.back() != s) seen.push_back(s);
                return s == scene;
            },
            frames);
    }
    // Waits for a game's board to take moves and notes the total it starts from.
    void begins(const std::string& scene, const std::string& firstButton) {
        ASSERT_TRUE(reach(scene)) << other->value("scene");
        ASSERT_EQ(other->command("frames 2"), "ok");  // the scene has started
        ASSERT_TRUE(otherUntil([&] { return otherClickable(firstButton); })) << scene;
        starts.push_back(otherNumber("Poeni"));
    }

public:
    // The series' phases, in the order they are played.
    void startFromTheHub() {
        startOther({"--assets", (dir / "assets").string()});
        ASSERT_TRUE(otherUntilWithin([&] { return other->value("text Online").rfind("Online: ", 0) == 0; },
                                     std::chrono::seconds(30)));
        ASSERT_EQ(other->command("click 1Igrac_Button"), "ok");
    }
    void playLetters() {
        begins("Tvorka_single", "Zavrsi_Button");
        otherSeriesStartIsIn("peer");
        otherTypes("KOSA");
        ASSERT_EQ(other->command("click Zavrsi_Button"), "ok");
        EXPECT_GT(otherNumber("Poeni"), 0);
    }
    void playNumbers() {
        begins("Racunko_single", "Izracunaj_Button");
        ASSERT_EQ(other->command("click Broj1_Button"), "ok");
        ASSERT_EQ(other->command("click Izracunaj_Button"), "ok");
    }
    void playCodebreak() {
        begins("Kombinacije_single", "Button_Znak1");
        for (int i = 0; i < 4; ++i) ASSERT_EQ(other->command("click Button_Znak1"), "ok");
        ASSERT_EQ(other->command("click Button_Provjera"), "ok");
    }
    void playQuiz() {
        begins("Pitalo_single", "Button_odgovor1");
        ASSERT_TRUE(otherUntil(
            [&] {
                if (other->value("scene") != "Pitalo_single") return true;
                if (otherClickable("Button_odgovor1")) {
                    const int n = otherRightAnswer();
                    if (n > 0 && other->command("click Button_odgovor" + std::to_string(n)) == "ok")
                        ++odgovoreno;
                }
                return false;
            },
            20000));
        EXPECT_GT(odgovoreno, 0);
    }
    void playPairs() {
        begins("Parovi_single", "Button2-1");
        const int par = otherPairOf(1);
        ASSERT_GT(par, 0);
        ASSERT_EQ(other->command("click Button2-" + std::to_string(par)), "ok");
    }
    void playAssociations() {
        begins("Asocijacije_single", "Button_1");
        otherSolvesAColumnAndTheFinal();
    }
    void checkResultScreen() {
        ASSERT_TRUE(reach("Rezultat_single"));
        ASSERT_EQ(other->command("frames 2"), "ok");
        // Straight from the hub through the six games, with nothing in between.
        EXPECT_EQ(seen, (std::vector<std::string>{"Pocetni_meni", "Tvorka_single", "Racunko_single",
                                                  "Kombinacije_single", "Pitalo_single", "Parovi_single",
                                                  "Asocijacije_single", "Rezultat_single"}));
        // Each game began from the total the games before it made, as the result screen lists them.
        const std::vector<std::string> igre{"Tvorka", "Racunko", "Kombinacije",
                                            "Pitalo", "Parovi",  "Asocijacije"};
        ASSERT_EQ(starts.size(), igre.size());
        for (std::size_t i = 0; i < igre.size(); ++i) {
            EXPECT_EQ(starts[i], ukupno) << igre[i];
            ukupno += otherNumber(igre[i] + "_Text");
        }
        EXPECT_EQ(otherNumber("Pitalo_Text"), 6 * odgovoreno);
        EXPECT_EQ(otherNumber("Parovi_Text"), 2);
        EXPECT_EQ(otherNumber("Asocijacije_Text"), 35);
        EXPECT_EQ(otherNumber("Ukupno_Text"), ukupno);
    }
    void checkKvizWeb() {
        webtest::Game g(web);
        ASSERT_TRUE(otherUntilWithin([&] { return g.statistics("peer") == "OK|1|0|0|0|0"; },
                                     std::chrono::seconds(30)))
            << g.statistics("peer");
        EXPECT_EQ(g.board("peer", "s", "u")
                      .rfind("Vaš rezultat: 1. mjesto, poeni: " + std::to_string(ukupno) + "#", 0),
                  0u)
            << g.board("peer", "s", "u");
    }

private:
    std::vector<std::string> seen;
    std::vector<int> starts;
    int odgovoreno = 0;  // quiz questions answered
    int ukupno = 0;      // the series total, as the result screen's lines add up
};

// The series, game by game: each phase starts where the one before left the other program.
TEST_F(WholeSeries, AWholeSeriesFromTheHubEndsOnTheResultScreenAndReachesKvizWeb) {
    const struct {
        const char* name;
        void (WholeSeries::*run)();
    } phases[] = {
        {"hub: online, the single-player button pressed", &WholeSeries::startFromTheHub},
        {"letters: a word from the drawn long word's tiles", &WholeSeries::playLetters},
        {"numbers: one number, computed", &WholeSeries::playNumbers},
        {"code-breaking: one row, then the clock", &WholeSeries::playCodebreak},
        {"quiz: every question answered right", &WholeSeries::playQuiz},
        {"pairs: the first row's pair, then the clock", &WholeSeries::playPairs},
        {"associations: a column and the final", &WholeSeries::playAssociations},
        {"result: the scenes passed and each game's points", &WholeSeries::checkResultScreen},
        {"kviz-web: the series in the statistics and on the board", &WholeSeries::checkKvizWeb},
    };
    for (const auto& phase : phases) {
        SCOPED_TRACE(phase.name);
        (this->*phase.run)();
        if (HasFatalFailure()) return;
    }
}

}  // namespace
