// The two numbers scenes drawn offscreen as a player sees them. The pictures land in the build
// folder for a person to look at; the test checks that every button is large enough for a thumb
// and lies on the canvas, that no shown text is smaller than 40 px, and that what a player must
// tell apart does not overlap.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <utility>
#include <vector>

#include "games/numbers/Racunko_multi.hpp"
#include "games/numbers/Racunko_single.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/sdl/offscreen_renderer.hpp"
#include "state/Main_menu.hpp"
#include "state/Tvorka_single.hpp"
#include "tests/games/numbers/numbers_fixture.hpp"
#include "util/SifrovaniBroj.hpp"

namespace numberstest {
namespace {

class NumbersScreenshots : public NumbersTest {
protected:
    void draw(const std::string& file) {
        const std::filesystem::path out = std::filesystem::path(KVIZ_BIN_DIR) / "screenshots";
        std::filesystem::create_directories(out);
        EXPECT_FALSE(platform::sdl::renderToPng(engine::buildDrawList(), (out / file).string()).has_value());
        for (const auto& item : engine::buildDrawList()) {
            if (item.kind == engine::DrawItem::Kind::Text && !item.text.empty()) {
                EXPECT_GE(item.fontSize, 40) << item.text;
            }
        }
    }
    void buttonsFit() {
        std::vector<std::string> names = {"Plus_Button",      "Minus_Button",     "Mnozenje_Button",
                                          "Dijeljenje_Button", "Otvorena_Button",  "Zatvorena_Button",
                                          "Brisi_Button",     "Izracunaj_Button", "IzlazakDA",
                                          "IzlazakNE",        "PrekinuoBtn"};
        for (int n = 1; n <= 6; ++n) names.push_back("Broj" + std::to_string(n) + "_Button");
        for (const auto& name : names) {
            engine::Object* o = engine::find(name);
            ASSERT_NE(o, nullptr) << name;
            const engine::Rect r = o->canvasRect();
            EXPECT_GE(r.h, 120) << name;
            EXPECT_GE(r.x, 0) << name;
            EXPECT_LE(r.x + r.w, 1080) << name;
            EXPECT_GE(r.y, 0) << name;
            EXPECT_LE(r.y + r.h, 1920) << name;
        }
    }
    // No two of these overlap.
    void apart(const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            for (std::size_t j = i + 1; j < names.size(); ++j) {
                engine::Object* oa = engine::find(names[i]);
                engine::Object* ob = engine::find(names[j]);
                ASSERT_TRUE(oa && ob) << names[i] << " / " << names[j];
                const engine::Rect ra = oa->canvasRect(), rb = ob->canvasRect();
                const bool overlap =
                    ra.x < rb.x + rb.w && rb.x < ra.x + ra.w && ra.y < rb.y + rb.h && rb.y < ra.y + ra.h;
                EXPECT_FALSE(overlap) << names[i] << " overlaps " << names[j];
            }
        }
    }
    // A known puzzle on the board, so the pictures show the same round every time.
    template <class T>
    void puzzle(int cilj, std::array<int, 7> brojevi) {
        T* igra = engine::find("Main Camera")->getBehaviour<T>();
        ASSERT_NE(igra, nullptr);
        racunko::Zadatak z;
        z.broj = cilj;
        z.brojevi = brojevi;
        igra->PostaviZadatak(z);
        igra->PopuniBrojeve();
    }
    static std::vector<std::string> board() {
        std::vector<std::string> b = {"Broj_Panel",       "Rjesenje_Panel",  "Plus_Button",
                                      "Minus_Button",     "Mnozenje_Button", "Dijeljenje_Button",
                                      "Otvorena_Button",  "Zatvorena_Button", "Brisi_Button",
                                      "Izracunaj_Button"};
        for (int n = 1; n <= 6; ++n) b.push_back("Broj" + std::to_string(n) + "_Button");
        return b;
    }
};

TEST_F(NumbersScreenshots, TheSinglePlayerGameWhilePlayingAndAfterTheCompute) {
    Tvorka_single::NulirajSeriju();
    SifrovaniBroj::Postavi(Tvorka_single::poeni, 23);
    ASSERT_TRUE(engine::loadSceneNow("Racunko_single"));
    driver.frames(1);
    puzzle<Racunko_single>(194, {0, 2, 2, 4, 5, 10, 100});
    for (const char* p : {"(", "6", "+", "1", ")", "*", "2", "-", "5"}) press(p);  // (100+2)*2-10
    driver.seconds(1.2);
    buttonsFit();
    auto b = board();
    b.insert(b.end(), {"Rezultat", "Poeni", "Vrijeme"});
    apart(b);
    draw("Racunko_single_igra.png");
    press("=");
    driver.seconds(1.5);
    draw("Racunko_single_kraj.png");
}

TEST_F(NumbersScreenshots, TheMatchSceneDuringARoundAndAfterIt) {
    Multiplayer::igrac.Strana = true;
    Multiplayer::igrac.Ime = "Ana";
    Multiplayer::igrac.Level = "7";
    Multiplayer::igrac.Suparnik_Ime = "Marko";
    Multiplayer::igrac.SuparnikLevel = "12";
    Multiplayer::igrac.NulirajPoene();
    // Playing alone: the round starts without an opponent.
    Main_menu::samostalnaIgra = true;
    ASSERT_TRUE(engine::loadSceneNow("Racunko_multi"));
    driver.frames(2);
    puzzle<Racunko_multi>(639, {0, 4, 2, 9, 1, 10, 75});
    for (const char* p : {"(", "6", "-", "1", ")", "*", "3"}) press(p);  // (75-4)*9
    driver.seconds(1.2);
    buttonsFit();
    auto b = board();
    b.insert(b.end(), {"Igrac1_Panel", "Igrac2_Panel", "Vrijeme", "Rez_Ig1_pozadina", "Rez_Ig2_pozadina",
                       "Rezultat"});
    apart(b);
    apart({"Izracunaj_Button", "Brisi_Button", "Zatvorena_Button"});
    draw("Racunko_multi_igra.png");
    press("=");
    driver.seconds(1.0);
    draw("Racunko_multi_kraj.png");
    driver.seconds(7.5);
    draw("Racunko_multi_runda2.png");
}

}  // namespace
}  // namespace numberstest
