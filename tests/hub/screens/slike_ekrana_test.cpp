// Screenshots of the help and result screens, drawn offscreen, as a person checks them: each
// screen in a typical state is saved as a PNG next to the test program and must not be blank.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "games/letters/Tvorka_single.hpp"
#include "hub/Main_menu.hpp"
#include "net/Multiplayer.hpp"
#include "platform/sdl/offscreen_renderer.hpp"
#include "tests/hub/screens/scene_fixture.hpp"
#include "util/SifrovaniBroj.hpp"

namespace {

class SlikeEkranaTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        hubServices();
    }
    // Draws the current frame; checks that it holds more than a couple of colours; saves it.
    void snimi(const std::string& ime) {
        platform::sdl::DrawOptions opcije;
        opcije.assetDirs = {KVIZ_ASSETS_DIR};
        platform::Picture slika;
        auto greska = platform::sdl::renderToPicture(engine::buildDrawList(), slika, opcije);
        ASSERT_FALSE(greska) << *greska;
        ASSERT_EQ(slika.width, 1080);
        ASSERT_EQ(slika.height, 1920);
        std::set<std::uint32_t> boje;
        for (std::size_t i = 0; i + 3 < slika.rgba.size() && boje.size() < 50; i += 4 * 97) {
            boje.insert(slika.rgba[i] | slika.rgba[i + 1] << 8 | slika.rgba[i + 2] << 16);
        }
        EXPECT_GE(boje.size(), 5u) << ime << " looks blank";
        const std::filesystem::path folder = std::filesystem::path(KVIZ_BIN_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        greska =
            platform::sdl::renderToPng(engine::buildDrawList(), (folder / (ime + ".png")).string(), opcije);
        EXPECT_FALSE(greska) << *greska;
    }
};

TEST_F(SlikeEkranaTest, SeriesResult) {
    Serija::NulirajSeriju();
    SifrovaniBroj::Postavi(Serija::poeni_tvorka, 18);
    SifrovaniBroj::Postavi(Serija::poeni_racunko, 10);
    SifrovaniBroj::Postavi(Serija::poeni_kombinacije, 15);
    SifrovaniBroj::Postavi(Serija::poeni_pitalo, -3);
    SifrovaniBroj::Postavi(Serija::poeni_parovi, 12);
    SifrovaniBroj::Postavi(Serija::poeni_asocijacije, 25);
    SifrovaniBroj::Postavi(Serija::poeni, 77);
    openScene("Rezultat_single");
    snimi("Rezultat_single");
}

TEST_F(SlikeEkranaTest, MatchResultWithTheXpLabelAndTheLevelUpPanel) {
    Igrac& i = Multiplayer::igrac;
    i.NulirajPoene();
    i.Ime = "Ana";
    i.Suparnik_Ime = "Bojan";
    i.Level = "3";
    i.SuparnikLevel = "5";
    i.Strana = true;
    std::string* moja[] = {&i.poenTvorka, &i.poenRacunko, &i.poenKombinacije,
                           &i.poenPitalo, &i.poenParovi,  &i.poenAsocijacije};
    std::string* njegova[] = {&i.Suparnik_poenTvorka, &i.Suparnik_poenRacunko, &i.Suparnik_poenKombinacije,
                              &i.Suparnik_poenPitalo, &i.Suparnik_poenParovi,  &i.Suparnik_poenAsocijacije};
    for (int k = 0; k < 6; ++k) {
        SifrovaniBroj::Postavi(*moja[k], 10 + 3 * k);
        SifrovaniBroj::Postavi(*njegova[k], 8 + 2 * k);
    }
    SifrovaniBroj::Postavi(i.Poeni, 105);
    SifrovaniBroj::Postavi(i.Suparnik_Poeni, 78);
    Main_menu::igrac_ID = Main_menu::igrac_ime = "ana";
    Main_menu::ulogovan = Main_menu::ulogovanBaza = Main_menu::multiStartPoslao = true;
    Main_menu::igrac_Level(3);
    Main_menu::igrac_XP(1000);
    openScene("Rezultat_multi");
    driver.frames(30);  // the XP label has grown
    snimi("Rezultat_multi");
    Main_menu::igrac_Level(3);
    Main_menu::igrac_XP(4990);
    openScene("Rezultat_multi");
    snimi("Rezultat_multi_nivo");
}

TEST_F(SlikeEkranaTest, HelpPages) {
    openScene("Pomoc");
    driver.frames(10);
    snimi("Pomoc");
    ASSERT_FALSE(driver.click("LevelXPBtn"));
    driver.frames(1);
    snimi("Pomoc_LevelXP");
    ASSERT_FALSE(driver.click("PravilaBtn"));
    driver.frames(1);
    snimi("Pomoc_Pravila");
}

}  // namespace
