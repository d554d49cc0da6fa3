// The hub as a player sees it, drawn offscreen: the logged-out menu, the logged-in menu and the
// penalty panel. The pictures land in the build folder for a person to look at; the test checks
// that they are drawn and that the menu's panels are where a thumb finds them.

#include <gtest/gtest.h>

#include <filesystem>

#include "hub/Main_menu.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/sdl/offscreen_renderer.hpp"
#include "tests/hub/menu/hub_fixture.hpp"
#include "util/LokalnoVrijeme.hpp"
#include "util/Sifrovanje.hpp"

namespace hub_test {
namespace {

class ScreenshotTest : public HubTest {
protected:
    // Draws the current frame; returns the share of pixels that differ from the background.
    double draw(const std::string& file) {
        // The game's own pictures, so the shots show what a player sees.
        platform::sdl::DrawOptions options;
        options.assetDirs = {KVIZ_ASSETS_DIR};
        platform::Picture pic;
        const auto err = platform::sdl::renderToPicture(engine::buildDrawList(), pic, options);
        EXPECT_FALSE(err.has_value()) << err.value_or("");
        if (err) return 0;
        const std::filesystem::path out = std::filesystem::path(KVIZ_BIN_DIR) / "screenshots";
        std::filesystem::create_directories(out);
        platform::sdl::renderToPng(engine::buildDrawList(), (out / file).string(), options);
        long differ = 0;
        const std::uint8_t* px = pic.rgba.data();
        for (long i = 0; i < static_cast<long>(pic.width) * pic.height; ++i, px += 4) {
            if (std::abs(px[0] - 0x0B) + std::abs(px[1] - 0x1E) + std::abs(px[2] - 0x3F) > 30) ++differ;
        }
        return static_cast<double>(differ) / (static_cast<double>(pic.width) * pic.height);
    }
};

TEST_F(ScreenshotTest, MenuStatesAreDrawnWithLargeButtons) {
    startHub();
    driver.frames(2);
    const double loggedOut = draw("Pocetni_meni_odjavljen.png");
    EXPECT_GT(loggedOut, 0.15);

    // Every menu button is at least 120 px tall and inside the canvas; every text at least 40 px.
    for (const char* name :
         {"1Igrac_Button", "2Igraca_Button", "Tabela_Button", "StatistikaButton", "PomocButton",
          "LogIn_Button", "LogInGost_Button", "LogInFB_Button", "LogOut_Button", "MuzikaToggle",
          "EfektiToggle", "GostiToggle", "IzlazakDA", "IzlazakNE", "SlucajniBtn", "OdustaniBtn"}) {
        const engine::Rect r = engine::find(name)->canvasRect();
        EXPECT_GE(r.h, 120) << name;
        EXPECT_GE(r.x, 0) << name;
        EXPECT_LE(r.x + r.w, 1080) << name;
    }
    for (const auto& item : engine::buildDrawList()) {
        if (item.kind == engine::DrawItem::Kind::Text && !item.text.empty()) {
            EXPECT_GE(item.fontSize, 40) << item.text;
        }
    }

    Main_menu::igrac_ime = Main_menu::igrac_ID = "Ana";
    Main_menu::ulogovan = Main_menu::povezanServer = Main_menu::ulogovanBaza = true;
    Main_menu::igrac_Level(12);
    Main_menu::igrac_XP(15000);
    Main_menu::OdrediXP();
    Main_menu::igracSlika = hub()->Avatar(5);
    hub()->AzurirajDugmice();
    EXPECT_GT(draw("Pocetni_meni_prijavljen.png"), 0.15);

    Main_menu::ulogovanKaoGost = true;
    Main_menu::igrac_ime = Main_menu::igrac_ID = "Gost_Mira";
    Main_menu::igrac_Level(1);
    Main_menu::igracSlika = Main_menu::slikaIgracaDefault;
    hub()->AzurirajDugmice();
    EXPECT_FALSE(engine::find("imgLevel")->activeSelf());
    EXPECT_GT(draw("Pocetni_meni_gost.png"), 0.15);
    Main_menu::ulogovanKaoGost = false;

    // Each panel over the menu, as the player meets it.
    for (const char* panel : {"Izlazak", "IzborMulti", "Update", "Poziv", "OcjenaPanel", "OglasNijeUcitan"}) {
        engine::Object* o = engine::find(panel);
        ASSERT_NE(o, nullptr) << panel;
        o->setActive(true);
        EXPECT_GT(draw(std::string("Pocetni_meni_") + panel + ".png"), 0.15) << panel;
        o->setActive(false);
    }

    const std::int64_t mark = lokalno_vrijeme::Tikovi() - 100LL * 10'000'000LL;
    store().setString("kz", sifrovanje::EncryptLong(mark));
    click("2Igraca_Button");
    EXPECT_GT(draw("Pocetni_meni_kazna.png"), 0.15);
}

// A plain button filled with the colour of the panel it sits on reads as a caption, not as
// something to press.
void ExpectButtonsStandOut(engine::Object* o, const engine::Color* beneath) {
    const engine::Color* fill = beneath;
    if (o->hasImage() && o->image().sprite.empty() && !o->image().picture && o->image().color.a > 200) {
        if (o->hasButton() && beneath) {
            const engine::Color& c = o->image().color;
            const int d =
                std::abs(c.r - beneath->r) + std::abs(c.g - beneath->g) + std::abs(c.b - beneath->b);
            EXPECT_GT(d, 30) << o->name() << " has the colour of the panel under it";
        }
        fill = &o->image().color;
    }
    for (std::size_t i = 0; i < o->childCount(); ++i) ExpectButtonsStandOut(o->child(i), fill);
}

TEST_F(ScreenshotTest, EveryPlainButtonStandsOutFromItsPanel) {
    startHub();
    for (engine::Object* root : engine::roots()) ExpectButtonsStandOut(root, nullptr);
}

}  // namespace
}  // namespace hub_test
