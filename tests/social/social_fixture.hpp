#pragma once
// The social screens as players meet them: the identity fixture's real kviz-web and kviz-relay,
// with the leaderboard and statistics scenes registered for real and a few steps every social test
// takes (an account logged in through the form, a request sent from another account, rows counted).

#include <string>

#include "games/letters/RijecnikTvorke.hpp"
#include "games/letters/TvorkaScene.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/scene.hpp"
#include "social/Statistika.hpp"
#include "social/Tabela.hpp"
#include "state/Main_menu.hpp"
#include "tests/hub/identity/identity_fixture.hpp"
#include "util/Sifrovanje.hpp"

namespace social_test {

// The colours the social screens mark with: the chosen or own entry, a plain one, an unusable one.
inline const engine::Color kYellow{255, 235, 4, 255};
inline const engine::Color kWhite{255, 255, 255, 255};
inline const engine::Color kGrey{100, 100, 100, 255};

class SocialTest : public identity_test::IdentityTest {
protected:
    void SetUp() override {
        IdentityTest::SetUp();
        if (HasFatalFailure()) return;
        Tabela::Registruj();
        Statistika::Registruj();
    }

    void TearDown() override {
        engine::setAssetOverride(tvorka::kAsset, std::nullopt);
        IdentityTest::TearDown();
    }

    // The letters match scene with a small word list; the game after it is a stand-in.
    void useLettersMatch() {
        engine::setAssetOverride(tvorka::kAsset, sifrovanje::EncryptString("kosavnica\nkosa\nnica\n"));
        RegistrujTvorku();
        engine::registerScene("Racunko_multi", [] {});
    }
    // A letters match against Boris, played on alone so that no peer is needed; this phone is
    // player 1, so the right-hand panel is the opponent's. Returns once the panels show the players.
    void startMatchAgainstBoris() {
        Igrac& ig = Multiplayer::igrac;
        ig = Igrac{};
        ig.Strana = true;
        ig.Ime = "Ana";
        ig.Suparnik_ID = "Boris";
        ig.Suparnik_Ime = "Boris";
        ig.Suparnik_Slika_Nova = 5;
        Main_menu::samostalnaIgra = true;
        engine::loadScene("Tvorka_multi");
        frames(2);
        ASSERT_TRUE(until([this] { return text("Igrac2_Ime") == "Boris" && !interactable("Igrac1_Btn"); }));
    }

    // A new account logged in through the login form; `keys` is the name as typed ("ANA" for "Ana").
    void loginAs(const std::string& name, const std::string& keys, int avatar = 2) {
        makeAccount(name, "lozinka1", avatar);
        loginThroughForm(keys, "LOZINKA1", false);
        ASSERT_TRUE(until([this] { return loggedIn(); }));
    }
    // A friend request from one player to another, sent on the backend as the sender's game would.
    std::string request(const std::string& from, const std::string& to) {
        return web("dodajZahtjev.php", {{"ID", from}, {"p", to}}, "h", {from, to});
    }
    // The live copies of a row template.
    static int rows(const std::string& templateName) {
        int n = 0;
        for (engine::Object* o : engine::findAll(templateName + "(Clone)")) n += o->activeInHierarchy();
        return n;
    }
    // The first live row whose first text reads `name`.
    static engine::Object* row(const std::string& templateName, const std::string& name) {
        for (engine::Object* o : engine::findAll(templateName + "(Clone)")) {
            engine::Object* t = o->firstWithText(true);
            if (o->activeInHierarchy() && t && t->text().text == name) return o;
        }
        return nullptr;
    }
    // Active, for an object that may not exist yet.
    bool shown(const std::string& name) const {
        auto s = driver.state(name);
        return s && s->active;
    }
    // From now on every request fails at once with a transport error.
    static void unreachableBackend() {
        Main_menu::bazaAdresaNOVA = Main_menu::EncryptString("http://127.0.0.1:9/");
    }
    void clickIn(engine::Object* parent, const std::string& child) {
        ASSERT_NE(parent, nullptr) << child;
        engine::Object* b = parent->findChild(child);
        ASSERT_NE(b, nullptr) << child;
        ASSERT_EQ(driver.click(b), std::nullopt) << child;
    }
};

}  // namespace social_test
