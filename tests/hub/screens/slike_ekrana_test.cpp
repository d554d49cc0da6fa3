// Screenshots of the help and result screens, drawn offscreen, as a person checks them: each
// screen in a typical state is saved as a PNG next to the test program, must not be blank, and
// shows the names and totals it is there for, where a player can see them.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "games/letters/Tvorka_single.hpp"
#include "hub/Main_menu.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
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
        // An ASSERT here leaves only snimi, and the calling case goes on. The error text is
        // dereferenced only when the check fails, which is when there is one.
        ASSERT_FALSE(greska) << *greska;
        ASSERT_EQ(slika.width, 1080);
        ASSERT_EQ(slika.height, 1920);
        std::set<std::uint32_t> boje;
        // Looks at every 97th pixel (4 bytes each), about 21,000 of the 2,073,600, and stops early
        // at 50 colours. 97 does not divide the width of 1080, so the samples move across the
        // columns.
        for (std::size_t i = 0; i + 3 < slika.rgba.size() && boje.size() < 50; i += 4 * 97) {
            // Alpha is left out: pixels that differ only in opacity count as one colour.
            boje.insert(slika.rgba[i] | slika.rgba[i + 1] << 8 | slika.rgba[i + 2] << 16);
        }
        // EXPECT, not ASSERT, so a picture that fails is still saved and can be looked at.
        EXPECT_GE(boje.size(), 5u) << ime << " looks blank";
        const std::filesystem::path folder = std::filesystem::path(KVIZ_BIN_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        greska =
            platform::sdl::renderToPng(engine::buildDrawList(), (folder / (ime + ".png")).string(), opcije);
        EXPECT_FALSE(greska) << *greska;
    }

    // For each object, how many pixels of its box its text changes in the drawn frame: none when
    // it is hidden, covered by something drawn over it or drawn in the colour of what lies under
    // it. One frame is drawn with the texts and one without them, so their boxes must not overlap.
    std::map<std::string, long> vidljivo(const std::vector<std::string>& imena) {
        std::map<std::string, long> koliko;
        std::vector<std::pair<std::string, engine::Rect>> kutije;
        engine::DrawList sa = engine::buildDrawList();
        engine::DrawList bez = sa;
        for (const std::string& ime : imena) {
            koliko[ime] = 0;
            engine::Object* o = engine::findActive(ime);
            if (!o) {
                ADD_FAILURE() << ime << " is not shown";
                continue;
            }
            const engine::Rect r = o->canvasRect();
            const std::size_t prije = bez.size();
            std::erase_if(bez, [&](const engine::DrawItem& d) {
                return d.kind == engine::DrawItem::Kind::Text && d.text == o->text().str() &&
                       std::abs(d.rect.x - r.x) < 0.5f && std::abs(d.rect.y - r.y) < 0.5f;
            });
            if (bez.size() + 1 != prije) ADD_FAILURE() << ime << "'s text is not drawn once";
            kutije.emplace_back(ime, r);
        }
        platform::sdl::DrawOptions opcije;
        opcije.assetDirs = {KVIZ_ASSETS_DIR};
        platform::Picture a, b;
        if (platform::sdl::renderToPicture(sa, a, opcije) || platform::sdl::renderToPicture(bez, b, opcije)) {
            ADD_FAILURE() << "the frame could not be drawn";
            return koliko;
        }
        for (const auto& [ime, r] : kutije) {
            const int x0 = std::max(0, static_cast<int>(r.x)),
                      x1 = std::min(a.width, static_cast<int>(r.x + r.w));
            const int y0 = std::max(0, static_cast<int>(r.y)),
                      y1 = std::min(a.height, static_cast<int>(r.y + r.h));
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
                    const int d = std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                                  std::abs(a.rgba[i + 2] - b.rgba[i + 2]);
                    if (d > 60) ++koliko[ime];
                }
            }
        }
        return koliko;
    }
    // Each object shows its text, and a player can see it: enough of its letters stand out.
    void pokazuje(const std::vector<std::pair<std::string, std::string>>& tekstovi) {
        std::vector<std::string> imena;
        for (const auto& [ime, tekst] : tekstovi) {
            EXPECT_EQ(driver.text(ime).value_or("<none>"), tekst) << ime;
            imena.push_back(ime);
        }
        const auto koliko = vidljivo(imena);
        for (const auto& [ime, tekst] : tekstovi)
            EXPECT_GT(koliko.at(ime), kSlova) << ime << " \"" << tekst << "\" cannot be seen";
    }
    // The fewest changed pixels that still read as a short text of the screens' sizes.
    static constexpr long kSlova = 150;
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
    pokazuje({{"Tvorka_Text", "18"},
              {"Racunko_Text", "10"},
              {"Kombinacije_Text", "15"},
              {"Pitalo_Text", "-3"},
              {"Parovi_Text", "12"},
              {"Asocijacije_Text", "25"},
              {"Ukupno_Text", "77"},
              {"Tvorka_Naziv", "Tvorka"},
              {"Racunko_Naziv", "Računko"},
              {"Kombinacije_Naziv", "Kombinacije"},
              {"Pitalo_Naziv", "Pitalo"},
              {"Parovi_Naziv", "Parovi"},
              {"Asocijacije_Naziv", "Asocijacije"},
              {"Ukupno_Naziv", "Ukupno"}});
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
    std::vector<std::pair<std::string, std::string>> tekstovi = {
        {"Igrac1_Ime", "Ana"},
        {"Igrac2_Ime", "Bojan"},
        {"txtLevel1", "3"},
        {"txtLevel2", "5"},
        {"Igrac1_Poeni", "105"},
        {"Igrac2_Poeni", "78"},
        {"osvojeniXPPoeni", "XP +155"},  // a win: the own total and 50
    };
    const char* igre[] = {"Tvorka", "Racunko", "Kombinacije", "Pitalo", "Parovi", "Asocijacije"};
    for (int k = 0; k < 6; ++k) {
        tekstovi.emplace_back(std::string("igrac1") + igre[k], std::to_string(10 + 3 * k));
        tekstovi.emplace_back(std::string("igrac2") + igre[k], std::to_string(8 + 2 * k));
    }
    pokazuje(tekstovi);
    EXPECT_FALSE(active("OsvojeniLevel"));

    Main_menu::igrac_Level(3);
    Main_menu::igrac_XP(4990);
    openScene("Rezultat_multi");
    snimi("Rezultat_multi_nivo");
    // 4990 and 155 pass level 3's 5000: the new level's panel stands over the table.
    ASSERT_TRUE(active("OsvojeniLevel"));
    pokazuje({{"noviLevel", "4"}, {"OKBtn_Tekst", "U redu"}});
    EXPECT_EQ(vidljivo({"igrac1Kombinacije"}).at("igrac1Kombinacije"), 0)
        << "the table shows through the new level's panel";
    EXPECT_EQ(text("igrac1Kombinacije"), "16");
}

TEST_F(SlikeEkranaTest, HelpPages) {
    const char* stranice[] = {"GlavniMeni", "PravilaIgre", "Bodovanje", "LevelXP", "DodavanjePrijatelja"};
    // Only the one page shows, its heading and its text where a player can read them.
    const auto samo = [&](const std::string& stranica) {
        for (const char* s : stranice) EXPECT_EQ(active(s), s == stranica) << s;
        for (const auto& [ime, koliko] : vidljivo({stranica + "_Naslov", stranica + "_Tekst"}))
            EXPECT_GT(koliko, kSlova) << ime;
    };
    openScene("Pomoc");
    driver.frames(10);
    snimi("Pomoc");
    samo("GlavniMeni");
    ASSERT_FALSE(driver.click("LevelXPBtn"));
    driver.frames(1);
    snimi("Pomoc_LevelXP");
    samo("LevelXP");
    EXPECT_EQ(text("LevelXP_Naslov"), "Nivoi i XP");
    ASSERT_FALSE(driver.click("PravilaBtn"));
    driver.frames(1);
    snimi("Pomoc_Pravila");
    samo("PravilaIgre");
}

}  // namespace
