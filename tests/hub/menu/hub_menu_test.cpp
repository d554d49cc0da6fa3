// The hub menu's handlers, the back key and exit dialog, the penalty gate with the rewarded video,
// the rating prompt and the level shown, driven by clicking objects by name.

#include <gtest/gtest.h>

#include "games/letters/Tvorka_single.hpp"
#include "hub/Main_menu.hpp"
#include "platform/ads/ads.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/share/share_sheet.hpp"
#include "platform/store/store_links.hpp"
#include "services/PlatformaHuba.hpp"
#include "tests/hub/menu/hub_fixture.hpp"
#include "tests/support/table_rows.hpp"
#include "util/AnimacijaPoena.hpp"
#include "util/LokalnoVrijeme.hpp"
#include "util/SifrovaniBroj.hpp"
#include "util/Sifrovanje.hpp"
#include "util/Util.hpp"

namespace hub_test {
namespace {

// One second in the units of the local clock, which the marks below are counted in.
constexpr std::int64_t kTick = 10'000'000;

class MenuTest : public HubTest {
protected:
    // Logs in a player of that kind the way the connection wait completes a login.
    void loginAs(bool guest, int level = 3, int xp = 100) {
        // Writes the login state straight into the static members, without web or relay. It ends
        // with a call on the hub, so startHub() must have run before.
        Main_menu::igrac_ID = Main_menu::igrac_ime = guest ? "gst_gost1" : "ana";
        Main_menu::logovanjeTip = guest ? "" : "Moj";
        Main_menu::ulogovanKaoGost = guest;
        Main_menu::ulogovanBaza = true;
        Main_menu::povezanServer = true;
        Main_menu::ulogovan = true;
        Main_menu::igrac_Level(level);
        // Level and XP go in before OdrediXP(), which picks the next threshold from the level, and
        // the refresh comes last so that the labels show the new values.
        Main_menu::igrac_XP(xp);
        Main_menu::OdrediXP();
        hub()->AzurirajDugmice();
    }

    // A quit-penalty mark set that many seconds before the local clock's now.
    void markSecondsAgo(double seconds) {
        // The fixture's clock stands still, so the age is exact when the gate reads it: 299.5
        // seconds puts the mark 2,995,000,000 ticks back. A negative age puts it in the future.
        const std::int64_t mark = lokalno_vrijeme::Tikovi() - static_cast<std::int64_t>(seconds * kTick);
        store().setString("kz", sifrovanje::EncryptLong(mark));
    }

    // The clock moves on with the frames, as the local clock would.
    void clockFollowsFrames() {
        // Both starting points are read before the clock is replaced, so time goes on from the
        // present value without a jump. After 10 seconds of frames the clock reads start plus
        // 100,000,000 ticks.
        const std::int64_t start = lokalno_vrijeme::Tikovi();
        const double base = engine::realtimeExact();
        lokalno_vrijeme::PostaviZaTest([start, base] {
            return start + static_cast<std::int64_t>((engine::realtimeExact() - base) * kTick);
        });
    }
};

TEST_F(MenuTest, SinglePlayerStartZeroesTheSeriesAndOpensTheLettersGame) {
    startHub();
    Serija::poeni = SifrovaniBroj::Sifruj(77);
    Serija::poeni_pitalo = SifrovaniBroj::Sifruj(5);
    ASSERT_TRUE(platform::ads().createBanner("x", {320, 82}, platform::AdPosition::Bottom));
    click("1Igrac_Button");
    EXPECT_TRUE(active("Image"));
    for (const std::string* field :
         {&Serija::poeni, &Serija::poeni_tvorka, &Serija::poeni_racunko, &Serija::poeni_kombinacije,
          &Serija::poeni_pitalo, &Serija::poeni_parovi, &Serija::poeni_asocijacije}) {
        EXPECT_FALSE(field->empty());
        EXPECT_EQ(SifrovaniBroj::Procitaj(*field), 0);
    }
    driver.frames(1);
    EXPECT_EQ(engine::currentSceneName(), "Tvorka_single");
    EXPECT_EQ(scenesLoaded, std::vector<std::string>{"Tvorka_single"});
}

TEST_F(MenuTest, TheBannerIsMadeOnceShownAtEveryStartAndHiddenWhereTheMenuLeaves) {
    startHub();
    ASSERT_TRUE(Main_menu::OglasUcitan);
    driver.seconds(1);  // the stand-in fills the banner
    // Counts what the ads would draw over the scene. An empty list means no visible banner,
    // whether or not one has been made.
    auto visibleBanners = [] {
        engine::DrawList list;
        platform::ads().drawOverlay(list);
        return list.size();
    };
    EXPECT_GT(visibleBanners(), 0u);
    driver.pause();
    EXPECT_EQ(visibleBanners(), 0u);
    driver.resume();
    EXPECT_GT(visibleBanners(), 0u);
    click("1Igrac_Button");
    EXPECT_EQ(visibleBanners(), 0u);
    driver.frames(1);
    engine::loadScene("Pocetni_meni");
    // One frame carries out the requested load and one more lets the new hub take its first step,
    // which shows the banner again.
    driver.frames(2);
    EXPECT_GT(visibleBanners(), 0u);
}

TEST_F(MenuTest, TheBannerTakesNoTapWhileADialogHoldsTheScreen) {
    startHub();
    driver.seconds(1);  // the stand-in fills the banner
    engine::DrawList list;
    platform::ads().drawOverlay(list);
    ASSERT_FALSE(list.empty());
    const engine::Rect b = list.front().rect;
    driver.tap(b.x + b.w / 2, b.y + b.h / 2);
    driver.frames(1);
    EXPECT_EQ(platform::ads().bannerClicks(), 1);
    driver.back();  // the exit dialog
    driver.frames(1);
    ASSERT_TRUE(active("Izlazak"));
    driver.tap(b.x + b.w / 2, b.y + b.h / 2);
    driver.frames(1);
    EXPECT_EQ(platform::ads().bannerClicks(), 1);
    EXPECT_TRUE(active("Izlazak"));
}

struct BannerCase {
    const char* name;
    int width, w, h;
};
void PrintTo(const BannerCase& c, std::ostream* os) {
    *os << c.name;
}
using BannerSize = test_support::WithRow<MenuTest, BannerCase>;

TEST_P(BannerSize, FollowsTheScreenWidth) {
    const BannerCase& c = GetParam();
    engine::setScreenSize(c.width, c.width * 16 / 9);
    startHub();
    EXPECT_EQ(platforma_huba::SirinaBanera(), c.w) << c.width;
    EXPECT_EQ(platforma_huba::VisinaBanera(), c.h) << c.width;
    EXPECT_TRUE(platforma_huba::BanerPrikazan());
}

INSTANTIATE_TEST_SUITE_P(ScreenWidths, BannerSize,
                         ::testing::Values(BannerCase{"width 699", 699, 320, 82},
                                           BannerCase{"width 700", 700, 360, 100},
                                           BannerCase{"width 1080", 1080, 360, 100},
                                           BannerCase{"width 480", 480, 320, 82}),
                         test_support::RowName{});

TEST_F(MenuTest, ThePointsLabelIsACopyOfTheTemplateUnderTheCanvas) {
    startHub();
    engine::Object* canvas = engine::createObject("PoeniCanvas");
    engine::Object* sablon = engine::createObject("PoeniSablon");
    sablon->text().set("");
    sablon->text().color = {10, 200, 10, 255};
    sablon->addBehaviour<AnimacijaPoena>();
    sablon->setActive(false);
    struct Case {
        int points;
        const char* colour;
        const char* shown;
        engine::Color expected;
    } cases[] = {{6, "cr", "+6", {255, 0, 0, 255}},
                 {0, "pl", "0", {0, 0, 255, 255}},
                 {-3, "bj", "-3", {10, 200, 10, 255}}};
    for (const Case& c : cases) {
        // Below the hub's buttons, where no text is for the label to move off.
        Util().AnimacijaPoena(c.points, sablon, canvas, 12, -820, c.colour);
        driver.frames(1);
        const auto copies = engine::findAll("PoeniSablon(Clone)");
        ASSERT_FALSE(copies.empty());
        engine::Object* copy = copies.back();
        EXPECT_EQ(copy->text().str(), c.shown);
        EXPECT_EQ(copy->text().color, c.expected);
        EXPECT_EQ(copy->parent(), canvas);
        EXPECT_EQ(copy->position(), (engine::Vec2{12, -820}));
        EXPECT_TRUE(copy->activeSelf());
        EXPECT_FALSE(sablon->activeSelf());
        driver.seconds(3);  // it removes itself
        EXPECT_TRUE(engine::findAll("PoeniSablon(Clone)").empty());
    }
}

struct TwoPlayerCase {
    const char* what;
    bool guest;
    int relayVersion;
    bool choice, update;
    const char* scene;
};
void PrintTo(const TwoPlayerCase& c, std::ostream* os) {
    *os << c.what;
}
using TwoPlayerButton = test_support::WithRow<MenuTest, TwoPlayerCase>;

TEST_P(TwoPlayerButton, ByPlayerKindAndRelayVersion) {
    const TwoPlayerCase& c = GetParam();
    startHub();
    loginAs(c.guest);
    hub()->verzijaServera = c.relayVersion;
    click("2Igraca_Button");
    EXPECT_EQ(active("IzborMulti"), c.choice);
    EXPECT_EQ(active("Update"), c.update);
    driver.frames(1);
    if (*c.scene) {
        EXPECT_EQ(engine::currentSceneName(), c.scene);
        EXPECT_EQ(Main_menu::MultiplayerVrsta, 1);
    } else {
        EXPECT_EQ(engine::currentSceneName(), "Pocetni_meni");
    }
}

INSTANTIATE_TEST_SUITE_P(Players, TwoPlayerButton,
                         ::testing::Values(TwoPlayerCase{"account", false, 0, true, false, ""},
                                           TwoPlayerCase{"account, relay 32", false, 32, true, false, ""},
                                           TwoPlayerCase{"account, relay 33", false, 33, false, true, ""},
                                           TwoPlayerCase{"guest", true, 0, false, false, "Multiplayer"},
                                           TwoPlayerCase{"guest, relay 33", true, 33, false, true, ""}),
                         test_support::RowName{});

TEST_F(MenuTest, ChoicePanelButtons) {
    startHub();
    loginAs(false);
    click("2Igraca_Button");
    click("OdustaniBtn");
    EXPECT_FALSE(active("IzborMulti"));
    click("2Igraca_Button");
    click("SlucajniBtn");
    // The random choice sets the same kind, 1, as the guest's direct way into the search.
    EXPECT_EQ(Main_menu::MultiplayerVrsta, 1);
    driver.frames(1);
    EXPECT_EQ(engine::currentSceneName(), "Multiplayer");
}

struct SideSceneCase {
    const char* button;
    const char* scene;
};
void PrintTo(const SideSceneCase& c, std::ostream* os) {
    *os << c.button;
}
using SideScene = test_support::WithRow<MenuTest, SideSceneCase>;

TEST_P(SideScene, OpensFromTheMenu) {
    const SideSceneCase& c = GetParam();
    startHub();
    loginAs(false);
    click(c.button);
    driver.frames(1);
    EXPECT_EQ(engine::currentSceneName(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(MenuButtons, SideScene,
                         ::testing::Values(SideSceneCase{"Tabela_Button", "Tabela"},
                                           SideSceneCase{"PomocButton", "Pomoc"},
                                           SideSceneCase{"StatistikaButton", "Statistika"}),
                         test_support::RowName{});

TEST_F(MenuTest, ShareRateAndUpdateLeadToTheAppsStorePage) {
    const std::string page = "https://play.google.com/store/apps/details?id=com.kviz.igra";
    startHub();
    loginAs(false);
    click("ShareButton");
    EXPECT_EQ(platform::shareSheet().lastShared(), "Probaj ovu igru - " + page);
    EXPECT_EQ(platform::shareSheet().shareCount(), 1);

    hub()->verzijaServera = 33;
    click("2Igraca_Button");
    click("UpdateDA");
    EXPECT_EQ(platform::store::lastOpened(), page);
    // The counter runs on through the whole test: the update button makes it 1 and the rating call
    // below makes it 2.
    EXPECT_EQ(platform::store::openCount(), 1);

    hub()->ocjenaPrefs.OcjenaSada();
    EXPECT_EQ(platform::store::openCount(), 2);
    EXPECT_EQ(store().getInt("ocjena_ocjenio", -1), 1);
}

using UpdatePanelButton = test_support::WithRow<MenuTest, std::string>;

TEST_P(UpdatePanelButton, HidesThePanel) {
    const std::string& button = GetParam();
    startHub();
    loginAs(false);
    hub()->verzijaServera = 40;
    click("2Igraca_Button");
    ASSERT_TRUE(active("Update"));
    click(button);
    EXPECT_FALSE(active("Update")) << button;
}

INSTANTIATE_TEST_SUITE_P(BothButtons, UpdatePanelButton, ::testing::Values("UpdateDA", "UpdateNE"),
                         test_support::RowName{});

TEST_F(MenuTest, BackKeyOpensTheExitDialogOnceAndNoClosesIt) {
    startHub();
    driver.back();
    driver.frames(1);
    EXPECT_TRUE(active("Izlazak"));
    // A second press while the dialog is open must leave it open; the key does not work as a
    // toggle.
    driver.back();
    driver.frames(1);
    EXPECT_TRUE(active("Izlazak"));
    click("IzlazakNE");
    EXPECT_FALSE(active("Izlazak"));
    // The extra frames would show a dialog that opened again late from one of the earlier key
    // presses.
    driver.frames(5);
    EXPECT_FALSE(active("Izlazak"));
}

TEST_F(MenuTest, ExitYesStopsTheHubsRoutinesWithoutBlockingLaterLogins) {
    startHub();
    ASSERT_TRUE(hub()->isRoutineRunning("CekajPovezivanje"));
    driver.back();
    driver.frames(1);
    click("IzlazakDA");
    EXPECT_FALSE(active("Izlazak"));
    EXPECT_FALSE(hub()->isRoutineRunning("CekajPovezivanje"));
    // A stopped routine cannot lower its own flag, so the exit has to do it. The guest login at
    // the end then shows that a new wait can still start and finish.
    EXPECT_FALSE(hub()->cekajPovezivanjeAktivno);
    driver.frames(1);
    EXPECT_TRUE(engine::quitRequested());

    // The process goes on (a phone keeps it in the background): a login still completes.
    Main_menu::igrac_ime = "gost";
    Main_menu::igrac_ID = "gst_gost1";
    hub()->Log_In_Gost();
    driver.frames(3);
    EXPECT_TRUE(Main_menu::ulogovan);
}

TEST_F(MenuTest, KeyboardCanvasScaleFollowsTheScreenRatio) {
    // The expected scales equal 16/9 divided by height/width, rounded to two decimals. For
    // 1080x2160 that is 1.778 / 2 = 0.889, so 0.89; for 1440x3200 it is 1.778 / 2.222 = 0.80.
    struct Case {
        int w, h;
        float scale;
    } cases[] = {
        {720, 1280, 1.0f}, {1080, 1920, 1.0f}, {1080, 2160, 0.89f}, {1080, 2340, 0.82f}, {1440, 3200, 0.80f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(hub::Main_menu::VelicinaPolja(c.w, c.h), c.scale) << c.w << "x" << c.h;
    }
    // The screen size must be in place before the hub starts, since the canvas is checked right
    // after the first frame.
    engine::setScreenSize(1080, 2160);
    startHub();
    EXPECT_FLOAT_EQ(engine::find("TastaturaCanvas")->scale().x, 0.89f);
}

// ---- Quit penalty -------------------------------------------------------------------------

struct PenaltyAgeCase {
    const char* name;
    double age;
    bool panel;
    const char* shown;
};
void PrintTo(const PenaltyAgeCase& c, std::ostream* os) {
    *os << c.name;
}
using PenaltyGate = test_support::WithRow<MenuTest, PenaltyAgeCase>;

TEST_P(PenaltyGate, ByTheAgeOfTheMark) {
    const PenaltyAgeCase& c = GetParam();
    startHub();
    loginAs(false);
    markSecondsAgo(c.age);
    click("2Igraca_Button");
    EXPECT_TRUE(active("IzborMulti"));
    EXPECT_EQ(active("KaznaPanel"), c.panel);
    if (c.panel) {
        EXPECT_EQ(text("KaznaTxt"), c.shown);
        EXPECT_TRUE(interactable("OglasDugme"));
        EXPECT_EQ(text("OglasDugmeText"), "Odgledajte reklamu i\nnastavite bez čekanja");
        EXPECT_EQ(driver.color("OglasDugmeText"), (engine::Color{0, 0, 0, 255}));
    }
    // The penalty panel covers the choice buttons while it shows.
    const engine::Rect r = engine::find("SlucajniBtn")->canvasRect();
    EXPECT_EQ(engine::hitTest(r.x + r.w / 2, r.y + r.h / 2) == engine::find("SlucajniBtn"), !c.panel);
    // The mark stays whatever its age.
    EXPECT_TRUE(store().has("kz"));
}

INSTANTIATE_TEST_SUITE_P(MarkAges, PenaltyGate,
                         ::testing::Values(PenaltyAgeCase{"10 s ago", 10, true, "350 s"},
                                           PenaltyAgeCase{"299 s ago", 299, true, "61 s"},
                                           PenaltyAgeCase{"299.5 s ago", 299.5, true, "61 s"},
                                           PenaltyAgeCase{"300 s ago", 300, false, ""},
                                           PenaltyAgeCase{"360 s ago", 360, false, ""},
                                           PenaltyAgeCase{"20.5 s ahead", -20.5, true, "380 s"}),
                         test_support::RowName{});

TEST_F(MenuTest, PenaltyCountdownRunsToTheLastSecondThenHides) {
    startHub();
    loginAs(false);
    // The local clock stands still here, so the countdown must run on the engine's time once it
    // has begun: 61 at the press, 60 after one second, 1 after sixty, hidden after sixty-one. It
    // goes on below 60 although a new press at that age would show no panel.
    markSecondsAgo(299.5);
    click("2Igraca_Button");
    EXPECT_EQ(text("KaznaTxt"), "61 s");
    driver.seconds(1);
    EXPECT_EQ(text("KaznaTxt"), "60 s");
    driver.seconds(59);
    EXPECT_EQ(text("KaznaTxt"), "1 s");
    EXPECT_TRUE(active("KaznaPanel"));
    driver.seconds(1);
    EXPECT_FALSE(active("KaznaPanel"));
    // Behind it the choice stays open.
    EXPECT_TRUE(active("IzborMulti"));
}

TEST_F(MenuTest, AGuestWithAFreshMarkGoesStraightToTheSearch) {
    startHub();
    loginAs(true);
    // For an account this mark would open the panel at 355 seconds; guests pass the gate without
    // it.
    markSecondsAgo(5);
    click("2Igraca_Button");
    driver.frames(1);
    EXPECT_EQ(engine::currentSceneName(), "Multiplayer");
}

TEST_F(MenuTest, ASecondPressStartsAFreshCountdownAndStopsTheFirst) {
    startHub();
    loginAs(false);
    clockFollowsFrames();
    markSecondsAgo(100);
    click("2Igraca_Button");
    EXPECT_EQ(text("KaznaTxt"), "260 s");
    driver.seconds(10);
    // A player closes the choice only through the penalty panel's ZATVORI, which stops the
    // countdown; ODUSTANI under the panel is pressed directly to leave the first countdown
    // running, so that the second press has one to stop.
    ASSERT_EQ(driver.pressCovered("OdustaniBtn"), std::nullopt);
    // A new leave sets a new mark; the next press counts from it alone.
    Util().Kazna();
    click("2Igraca_Button");
    EXPECT_EQ(text("KaznaTxt"), "360 s");
    driver.seconds(3);
    EXPECT_EQ(text("KaznaTxt"), "357 s");
    // The first countdown would have ended 250 s from here and hidden the panel early.
    driver.seconds(252);
    EXPECT_TRUE(active("KaznaPanel"));
    EXPECT_EQ(text("KaznaTxt"), "105 s");
}

TEST_F(MenuTest, GoingToTheBackgroundStopsTheCountdownAndClosesTheChoice) {
    startHub();
    loginAs(false);
    markSecondsAgo(200);
    click("2Igraca_Button");
    driver.pause();
    EXPECT_FALSE(active("IzborMulti"));
    driver.resume();
    // The frames after the return show that the countdown is not started again by itself.
    driver.frames(3);
    EXPECT_FALSE(hub()->isRoutineRunning("KaznaOdbrojavanje"));
}

struct RewardedCase {
    const char* what;
    platform::AdOutcome load, show;
    bool markGone, choice, notice;
};
void PrintTo(const RewardedCase& c, std::ostream* os) {
    *os << c.what;
}
using RewardedVideo = test_support::WithRow<MenuTest, RewardedCase>;

TEST_P(RewardedVideo, Outcome) {
    const RewardedCase& c = GetParam();
    startHub();
    loginAs(false);
    platform::ads().script().rewardedLoad = c.load;
    platform::ads().script().rewardedShow = c.show;
    markSecondsAgo(30);
    click("2Igraca_Button");
    click("OglasDugme");
    EXPECT_FALSE(interactable("OglasDugme"));
    EXPECT_EQ(text("OglasDugmeText"), "UČITAVAM OGLAS...");
    EXPECT_EQ(driver.color("OglasDugmeText"), (engine::Color{255, 0, 0, 255}));
    driver.seconds(10);
    EXPECT_EQ(!store().has("kz"), c.markGone);
    EXPECT_EQ(active("IzborMulti"), c.choice);
    EXPECT_FALSE(active("KaznaPanel"));
    EXPECT_EQ(active("OglasNijeUcitan"), c.notice);
    EXPECT_FALSE(hub()->isRoutineRunning("KaznaOdbrojavanje"));
    if (c.markGone) {
        // Free to play: the choice works and a new press shows no penalty.
        click("OdustaniBtn");
        click("2Igraca_Button");
        EXPECT_FALSE(active("KaznaPanel"));
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedVideo,
                         ::testing::Values(RewardedCase{"watched to the reward", platform::AdOutcome::Succeed,
                                                        platform::AdOutcome::Succeed, true, true, false},
                                           RewardedCase{"failed to load", platform::AdOutcome::Fail,
                                                        platform::AdOutcome::Succeed, false, false, true},
                                           RewardedCase{"could not be shown", platform::AdOutcome::Succeed,
                                                        platform::AdOutcome::Fail, false, false, true}),
                         test_support::RowName{});

TEST_F(MenuTest, ARewardedVideoClosedBeforeItsRewardGivesTheButtonBack) {
    startHub();
    loginAs(false);
    // A cancelled video is neither a reward nor a failure: the mark and the panel stay, no notice
    // is expected, and the button returns to its first text so that the player can try again.
    platform::ads().script().rewardedShow = platform::AdOutcome::Cancel;
    markSecondsAgo(30);
    click("2Igraca_Button");
    click("OglasDugme");
    driver.seconds(10);
    EXPECT_TRUE(store().has("kz"));
    EXPECT_TRUE(active("KaznaPanel"));
    EXPECT_TRUE(interactable("OglasDugme"));
    EXPECT_EQ(text("OglasDugmeText"), "Odgledajte reklamu i\nnastavite bez čekanja");
}

TEST_F(MenuTest, RewardHandlersOfAnEarlierVisitDoNotActOnTheNewHub) {
    startHub();
    loginAs(false);
    markSecondsAgo(30);
    click("2Igraca_Button");
    click("OglasDugme");
    // The hub is left before the video loads; the new visit registered its own handlers.
    engine::loadScene("Pocetni_meni");
    driver.frames(2);
    driver.seconds(10);
    // The video was watched, so the reward counts; it reaches the hub that is there now.
    EXPECT_FALSE(store().has("kz"));
    // The notice belongs to the failure path, so seeing it here would mean that a watched video
    // was also handled as a failed one.
    EXPECT_FALSE(active("OglasNijeUcitan"));
}

// ---- Rating prompt --------------------------------------------------------------------------

struct RatingPromptCase {
    const char* name;
    int answered;  // -1: key missing
    int games;
    bool prompt;
};
void PrintTo(const RatingPromptCase& c, std::ostream* os) {
    *os << c.name;
}
using RatingPrompt = test_support::WithRow<MenuTest, RatingPromptCase>;

TEST_P(RatingPrompt, ShowsAfterMoreThanThirtyGames) {
    const RatingPromptCase& c = GetParam();
    if (c.answered >= 0) {
        store().setInt("ocjena_ocjenio", c.answered);
    } else {
        // A key deleted after the once-per-process set-up stays missing.
        Main_menu::prvoStartovanje = true;
    }
    store().setInt("ocjena_brojIgara", c.games);
    startHub();
    EXPECT_EQ(active("OcjenaPanel"), c.prompt);
    EXPECT_EQ(hub()->brojOdigranih, c.games);
}

INSTANTIATE_TEST_SUITE_P(AnsweredAndGames, RatingPrompt,
                         ::testing::Values(RatingPromptCase{"unanswered 30 games", 0, 30, false},
                                           RatingPromptCase{"unanswered 31 games", 0, 31, true},
                                           RatingPromptCase{"unanswered 100 games", 0, 100, true},
                                           RatingPromptCase{"answered 31 games", 1, 31, false},
                                           RatingPromptCase{"key missing 40 games", -1, 40, false}),
                         test_support::RowName{});

struct RatingButtonCase {
    const char* button;
    int answered;
};
void PrintTo(const RatingButtonCase& c, std::ostream* os) {
    *os << c.button;
}
using RatingButton = test_support::WithRow<MenuTest, RatingButtonCase>;

TEST_P(RatingButton, ClosesThePromptAndKeepsCountingOnlyAfterLater) {
    const RatingButtonCase& c = GetParam();
    store().setInt("ocjena_ocjenio", 0);
    store().setInt("ocjena_brojIgara", 31);
    startHub();
    ASSERT_TRUE(active("OcjenaPanel"));
    click(c.button);
    EXPECT_FALSE(active("OcjenaPanel"));
    EXPECT_EQ(store().getInt("ocjena_ocjenio", -1), c.answered);
    EXPECT_EQ(store().getInt("ocjena_brojIgara", -1), 0);
    // Counting goes on only after "later".
    for (int i = 0; i < 31; ++i) hub()->ocjenaPrefs.Dodaj();
    engine::loadScene("Pocetni_meni");
    driver.frames(2);
    EXPECT_EQ(active("OcjenaPanel"), c.answered == 0);
}

INSTANTIATE_TEST_SUITE_P(ThreeButtons, RatingButton,
                         ::testing::Values(RatingButtonCase{"OcjenaSada", 1},
                                           RatingButtonCase{"OcjenaKasnije", 0},
                                           RatingButtonCase{"OcjenaNikad", 1}),
                         test_support::RowName{});

TEST_F(MenuTest, RatingSetUpRunsOncePerProcess) {
    startHub();
    // Deleting the keys after the first start makes a second set-up visible: had it run again on
    // the reload, the keys would be back.
    store().deleteKey("pitanje_Parovi");
    store().deleteKey("ocjena_ocjenio");
    engine::loadScene("Pocetni_meni");
    driver.frames(2);
    EXPECT_FALSE(store().has("pitanje_Parovi"));
    EXPECT_FALSE(store().has("ocjena_ocjenio"));
}

// ---- Level and XP -----------------------------------------------------------------------------

TEST_F(MenuTest, LevelThresholdsAcrossTheTable) {
    // Up to level 16 the threshold is 2000 times the level minus 1000, so level 10 gives 19000 and
    // level 16 gives 31000. The next steps grow by 4000, 5000 and 6000 up to 46000 at level 19.
    // From level 20 on it is 0, as there is no next level to reach.
    struct Case {
        int level;
        int threshold;
    } cases[] = {{1, 1000},   {2, 3000},   {10, 19000}, {15, 29000}, {16, 31000}, {17, 35000},
                 {18, 40000}, {19, 46000}, {20, 0},     {21, 0},     {99, 0}};
    for (const Case& c : cases) {
        Main_menu::igrac_Level(c.level);
        Main_menu::OdrediXP();
        EXPECT_EQ(Main_menu::igrac_XPSledeciNivo, c.threshold) << c.level;
    }
    // A level below 1 leaves the threshold from before.
    Main_menu::igrac_Level(16);
    Main_menu::OdrediXP();
    for (int level : {0, -3}) {
        Main_menu::igrac_Level(level);
        Main_menu::OdrediXP();
        EXPECT_EQ(Main_menu::igrac_XPSledeciNivo, 31000);
    }
}

TEST_F(MenuTest, HubShowsLevelAndXpAtTheTopLevels) {
    // Level 20 has the threshold 0, so the label reads "XP 0/0"; the bar must still show and cope
    // with a zero maximum.
    struct Case {
        int level, xp;
        const char* xpText;
    } cases[] = {{16, 30999, "XP 30999/31000"},
                 {17, 0, "XP 0/35000"},
                 {18, 39999, "XP 39999/40000"},
                 {19, 45000, "XP 45000/46000"},
                 {20, 0, "XP 0/0"}};
    // One hub serves all cases here, since loginAs() overwrites every value that the labels are
    // checked for.
    startHub();
    for (const Case& c : cases) {
        loginAs(false, c.level, c.xp);
        EXPECT_EQ(text("txtLevel"), std::to_string(c.level));
        EXPECT_EQ(text("txtXP"), c.xpText);
        EXPECT_TRUE(active("XPTraka"));
    }
}

TEST_F(MenuTest, XpIsHeldEncipheredAndNeverGoesBelowZero) {
    Main_menu::igrac_XP(40);
    // The field holds cipher text, which is random base64 and may contain "40" by chance.
    EXPECT_NE(Main_menu::qqxp, "40");
    EXPECT_EQ(Main_menu::igrac_XP(), 40);
    // 40 - 100 would be -60; the total is held at 0, and DodajXP returns the total after the
    // change, not the amount added.
    EXPECT_EQ(Main_menu::DodajXP(-100), 0);
    EXPECT_EQ(Main_menu::igrac_XP(), 0);
    EXPECT_EQ(Main_menu::DodajXP(-10), 0);
    EXPECT_EQ(Main_menu::DodajXP(90), 90);
    Main_menu::igrac_XP(2'147'483'000);
    // 2,147,483,000 + 1000 lies past the largest 32-bit int, so the sum has to be capped there
    // rather than wrap to a negative number.
    EXPECT_EQ(Main_menu::DodajXP(1000), 2'147'483'647);
    // Two settings of the same value give different cipher texts.
    const std::string before = Main_menu::qqlvl;
    Main_menu::igrac_Level(5);
    const std::string first = Main_menu::qqlvl;
    Main_menu::igrac_Level(5);
    // Because equal values differ as cipher text, code must compare levels and XP through the
    // reading functions and never through the stored strings.
    EXPECT_NE(first, Main_menu::qqlvl);
    EXPECT_NE(before, first);
}

TEST_F(MenuTest, AfterLogOutTheHubShowsNoLevelAndThePropertiesReadZero) {
    startHub();
    loginAs(false, 7, 700);
    click("LogOut_Button");
    // Logging out must leave the values readable: both give 0 instead of the old 7 and 700, so
    // nothing of the last player remains for the next one.
    EXPECT_EQ(Main_menu::igrac_Level(), 0);
    EXPECT_EQ(Main_menu::igrac_XP(), 0);
    EXPECT_FALSE(active("XPTraka"));
    EXPECT_TRUE(active("PorukaPrijava"));
}

}  // namespace
}  // namespace hub_test
