// The login panels and the two keyboards as a player sees them, drawn offscreen. The pictures land
// in the build folder for a person to look at; the test checks that every key and button is large
// enough for a thumb and inside the canvas, and every text at least 40 px.

#include <filesystem>

#include "hub/Main_menu.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/sdl/offscreen_renderer.hpp"
#include "tests/hub/identity/identity_fixture.hpp"

namespace identity_test {
namespace {

class IdentityScreenshotTest : public IdentityTest {
protected:
    void draw(const std::string& file) {
        const std::filesystem::path out = std::filesystem::path(KVIZ_BIN_DIR) / "screenshots";
        std::filesystem::create_directories(out);
        const auto err = platform::sdl::renderToPng(engine::buildDrawList(), (out / file).string());
        EXPECT_FALSE(err.has_value()) << err.value_or("");
        for (const auto& item : engine::buildDrawList()) {
            if (item.kind == engine::DrawItem::Kind::Text && !item.text.empty()) {
                EXPECT_GE(item.fontSize, 40) << file << ": " << item.text;
            }
        }
    }
    // Every clickable thing on screen is at least `minHeight` tall and inside the canvas.
    void checkTargets(const std::string& file, float minHeight = 115) {
        for (const auto& name : driver.clickableNames()) {
            const engine::Rect r = engine::find(name)->canvasRect();
            EXPECT_GE(r.h, minHeight) << file << ": " << name;
            EXPECT_GE(r.x, 0) << file << ": " << name;
            EXPECT_LE(r.x + r.w, 1080) << file << ": " << name;
            EXPECT_GE(r.y, 0) << file << ": " << name;
            EXPECT_LE(r.y + r.h, 1920) << file << ": " << name;
        }
    }
};

TEST_F(IdentityScreenshotTest, LoginPanelsAndKeyboards) {
    startHub();
    click("LogIn_Button");
    click("LogovanjeKorisnik");
    typeTast("MARKO");
    click("LogovanjeSifra");
    typeTast("TAJNA");
    frames(7);
    draw("Logovanje.png");
    checkTargets("Logovanje.png");

    click("LogovanjeKreirajNovi");
    click("KreirajKorisnik");
    typeTast("NOVAK");
    frames(7);
    draw("Logovanje_Kreiraj.png");
    checkTargets("Logovanje_Kreiraj.png");

    engine::find("LogovanjeKreiraj")->setActive(false);
    engine::find("LogovanjeAvatar")->setActive(true);
    frames(1);
    draw("Logovanje_Avatar.png");
    checkTargets("Logovanje_Avatar.png");
    engine::find("LoginPaneli")->setActive(false);

    click("LogInGost_Button");
    typeGuest("ANA");
    frames(1);
    draw("TastaturaGost.png");
    checkTargets("TastaturaGost.png");
}

}  // namespace
}  // namespace identity_test
