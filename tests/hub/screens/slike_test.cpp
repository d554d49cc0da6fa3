// The picture service and the avatar set: cache rule, callbacks and their callers' lifetimes, the
// graph API through the social-network stand-in, and the check, upload and download endpoints.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/Main_menu.hpp"
#include "platform/image/image_codec.hpp"
#include "platform/social_sdk/social_sdk.hpp"
#include "services/SlanjePrimanjeSlika.hpp"
#include "tests/hub/screens/scene_fixture.hpp"
#include "util/AvatariHolder.hpp"
#include "util/LokalnoVrijeme.hpp"
#include "util/Util.hpp"

namespace {

struct Poziv {
    Slika slika;
    std::vector<std::string> data;
    engine::Object* objekat = nullptr;
};

// Makes an opaque picture whose green and blue stay at 255 while red varies from r to r + 6. As i
// grows by 4, i % 7 runs 0, 4, 1, 5, 2, 6, 3, so for r = 10 the first reds are 10, 14, 11. Above r
// = 249 the red would wrap round.
platform::PicturePtr slikaBoje(int w, int h, std::uint8_t r) {
    auto p = std::make_shared<platform::Picture>();
    p->width = w;
    p->height = h;
    p->rgba.assign(std::size_t(w) * std::size_t(h) * 4, 255);
    for (std::size_t i = 0; i < p->rgba.size(); i += 4) p->rgba[i] = static_cast<std::uint8_t>(r + i % 7);
    return p;
}

class SlikeTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        platform::setSocialSdk(nullptr);
        // The graph answers a logged-in player only.
        auto& sdk = platform::socialSdk();
        // The identity has to be there before the login. Init and login each get their own poll,
        // so nothing is left pending that a case would count as a picture request.
        sdk.setIdentity({"100000000000999", "Ana"});
        sdk.init(nullptr);
        sdk.poll();
        sdk.logInWithReadPermissions({""}, nullptr);
        sdk.poll();
        loadTestScene();
        engine::Object* o = engine::createObject("SkidanjeFBSlike");
        servis = o->addBehaviour<SlanjePrimanjeSlika>();
        // A named sprite makes the fallback differ from a default Slika, so the comparisons with
        // it prove something.
        Main_menu::slikaIgracaPrazna = Slika{"slika_prazna", nullptr};
    }
    void TearDown() override {
        platform::setSocialSdk(nullptr);
        ScreenFixture::TearDown();
    }
    // The callback holds this fixture by pointer and stores the target object without touching it.
    Main_menu::TestDelegate zapisi() {
        return [this](const Slika& s, const std::vector<std::string>& d, engine::Object* o) {
            pozivi.push_back({s, d, o});
        };
    }
    SlanjePrimanjeSlika* servis = nullptr;
    std::vector<Poziv> pozivi;
};

TEST_F(SlikeTest, ACachedPictureComesBackBeforeTheCallReturnsWithTheCallersOwnData) {
    const Slika kesirana{"", slikaBoje(4, 4, 10)};
    Main_menu::dataSlike["100004598123456"] = kesirana;
    engine::Object* meta = engine::createObject("Red3");
    // The first entry of the data is the player ID, which is also the cache key. The rest belongs
    // to the caller and must come back unchanged.
    servis->SkiniSliku(zapisi(), {"100004598123456", "3", "zahtjev7"}, meta);
    ASSERT_EQ(pozivi.size(), 1u);
    EXPECT_EQ(pozivi[0].slika, kesirana);
    EXPECT_EQ(pozivi[0].data, (std::vector<std::string>{"100004598123456", "3", "zahtjev7"}));
    EXPECT_EQ(pozivi[0].objekat, meta);
    EXPECT_EQ(platform::socialSdk().pending(), 0u);
}

TEST_F(SlikeTest, AnUncachedPictureComesFromTheGraphIsCachedAndServedFromThere) {
    servis->SkiniSliku(zapisi(), {"100004598123456", "1"}, nullptr);
    EXPECT_TRUE(pozivi.empty());
    driver.frames(2);
    ASSERT_EQ(pozivi.size(), 1u);
    ASSERT_NE(pozivi[0].slika.slika, nullptr);
    EXPECT_EQ(pozivi[0].slika.slika->width, 300);
    EXPECT_EQ(pozivi[0].data[1], "1");
    ASSERT_EQ(Main_menu::dataSlike.count("100004598123456"), 1u);
    servis->SkiniSliku(zapisi(), {"100004598123456", "2"}, nullptr);
    ASSERT_EQ(pozivi.size(), 2u);  // at once, from the cache
    EXPECT_EQ(pozivi[1].slika, pozivi[0].slika);
}

TEST_F(SlikeTest, TwoRequestsInFlightBothAnswerAndTheFirstStaysCached) {
    servis->SkiniSliku(zapisi(), {"100004598123456", "a"}, nullptr);
    servis->SkiniSliku(zapisi(), {"100004598123456", "b"}, nullptr);
    // Requests for the same ID are not merged: the cache is still empty at the second call, so
    // both go out. When the second answer arrives the ID is already cached, and the first picture
    // stays.
    EXPECT_EQ(platform::socialSdk().pending(), 2u);
    driver.frames(2);
    ASSERT_EQ(pozivi.size(), 2u);
    EXPECT_EQ(pozivi[0].data[1], "a");
    EXPECT_EQ(pozivi[1].data[1], "b");
    EXPECT_NE(pozivi[0].slika.slika, pozivi[1].slika.slika);  // each its own request's picture
    EXPECT_EQ(Main_menu::dataSlike["100004598123456"], pozivi[0].slika);
}

TEST_F(SlikeTest, NoImageGivesTheEmptyPlayerPictureAndCachesIt) {
    platform::socialSdk().script().picturesFail = true;
    servis->SkiniSliku(zapisi(), {"100009999999999"}, nullptr);
    driver.frames(2);
    ASSERT_EQ(pozivi.size(), 1u);
    EXPECT_EQ(pozivi[0].slika, Main_menu::slikaIgracaPrazna);
    // The failure is remembered too, so a later request for this ID finds the empty picture in the
    // cache.
    EXPECT_EQ(Main_menu::dataSlike["100009999999999"], Main_menu::slikaIgracaPrazna);
}

TEST_F(SlikeTest, TheInsertThatMakes151EntriesEmptiesTheCache) {
    for (int i = 0; i < 150; ++i)
        SlanjePrimanjeSlika::UbaciUKes("id" + std::to_string(i), Slika{"s", nullptr});
    ASSERT_EQ(Main_menu::dataSlike.size(), 150u);
    // An ID already present is not replaced and does not count.
    SlanjePrimanjeSlika::UbaciUKes("id7", Slika{"drugi", nullptr});
    EXPECT_EQ(Main_menu::dataSlike.size(), 150u);
    EXPECT_EQ(Main_menu::dataSlike["id7"].sprite, "s");

    // This is entry 151. The whole cache goes, the new picture included, so the size drops to 0
    // and not to 1.
    servis->SkiniSliku(zapisi(), {"100004598123456"}, nullptr);
    driver.frames(2);
    ASSERT_EQ(pozivi.size(), 1u);
    EXPECT_NE(pozivi[0].slika.slika, nullptr);  // the callback still gets the new picture
    EXPECT_TRUE(Main_menu::dataSlike.empty());
    servis->SkiniSliku(zapisi(), {"100004598123456"}, nullptr);
    EXPECT_EQ(pozivi.size(), 1u);  // not cached: it goes to the network again
    EXPECT_EQ(platform::socialSdk().pending(), 1u);
}

TEST_F(SlikeTest, ALateAnswerAfterTheScenesEndOrTheTargetsDestroyIsDroppedButCached) {
    engine::Object* meta = engine::createObject("Red1");
    servis->SkiniSliku(zapisi(), {"100000000000001"}, meta);
    // Destroyed while the request is in flight: the callback must not run with a dead target, but
    // the downloaded picture is still worth keeping.
    engine::destroy(meta);
    driver.frames(2);
    EXPECT_TRUE(pozivi.empty());
    EXPECT_EQ(Main_menu::dataSlike.count("100000000000001"), 1u);

    // Without a target object the request is tied to the scene it was made in.
    servis->SkiniSliku(zapisi(), {"100000000000002"}, nullptr);
    engine::loadSceneNow("ProbnaScena");  // the caller's scene goes before the answer comes
    driver.frames(2);
    EXPECT_TRUE(pozivi.empty());
    EXPECT_EQ(Main_menu::dataSlike.count("100000000000002"), 1u);

    // The service itself lives on in the new scene.
    servis->SkiniSliku(zapisi(), {"100000000000003"}, nullptr);
    driver.frames(2);
    EXPECT_EQ(pozivi.size(), 1u);
}

TEST_F(SlikeTest, TheFirstServiceAndAvatarSetAreKeptAndLaterOnesAreNot) {
    lokalno_vrijeme::PostaviZaTest(
        [] { return lokalno_vrijeme::kTikoviDo1970 + 1'000'000 * lokalno_vrijeme::kTikovaUSekundi; });
    // SetUp has already made a service under the real clock. Starting over under the fixed one
    // makes prvi the first service, with a start time that can be checked: 1,000,000 - 605 =
    // 999,395.
    resetAll();
    loadTestScene();
    engine::Object* prvi = engine::createObject("SkidanjeFBSlike");
    prvi->addBehaviour<SlanjePrimanjeSlika>();
    EXPECT_EQ(Main_menu::vrijemeZahtjev, 1'000'000 - 605);
    // A marker: a second service that repeated the first one's setup would overwrite the 5 with
    // 999,395.
    Main_menu::vrijemeZahtjev = 5;
    engine::createObject("SkidanjeFBSlike")->addBehaviour<SlanjePrimanjeSlika>();
    engine::Object* avatari = engine::createObject("Avatari");
    auto* set = avatari->addBehaviour<AvatariHolder>();
    engine::Object* drugiAvatari = engine::createObject("Avatari");
    drugiAvatari->addBehaviour<AvatariHolder>();
    driver.frames(1);
    EXPECT_EQ(Main_menu::vrijemeZahtjev, 5);  // a later copy changes nothing
    EXPECT_EQ(engine::findAll("SkidanjeFBSlike").size(), 1u);
    EXPECT_EQ(engine::findAll("Avatari").size(), 2u);  // a later avatar set just stays in its scene
    // The reload separates the two sets: the first survives the change of scene, the second goes
    // with the old one.
    loadTestScene();
    EXPECT_EQ(engine::findAll("SkidanjeFBSlike").size(), 1u);
    ASSERT_EQ(engine::findAll("Avatari").size(), 1u);
    EXPECT_EQ(engine::findAll("Avatari")[0], avatari);
    EXPECT_GE(set->AvatariSlike.size(), 13u);
    EXPECT_EQ(set->Avatar(1).sprite, AvatariHolder::ImeSprajta(1));
    EXPECT_TRUE(set->Avatar(-1).prazna());
    // An index equal to the size is the first one past the end. Like -1, it gives an empty
    // picture.
    EXPECT_TRUE(set->Avatar(static_cast<int>(set->AvatariSlike.size())).prazna());
    lokalno_vrijeme::PostaviZaTest({});
}

TEST_F(SlikeTest, TheCheckDecidesTheUpload) {
    // The server answers the check with the size of the picture it holds. Only an answer that is
    // exactly the size of the JPEG at quality 60 saves the upload; the same digits followed by
    // "x", or a matching answer with a transport error, do not.
    const auto slika = slikaBoje(32, 24, 90);
    auto kodirana = platform::encodeJpeg(*slika, 60);
    ASSERT_TRUE(kodirana.ok());
    const std::string velicina = std::to_string(kodirana.value().size());
    struct Case {
        std::string odgovor;
        bool greska;
        bool upload;
    };
    const std::vector<Case> cases = {
        {velicina, false, false}, {"Nema", false, true},      {"Greska", false, true},
        {"1", false, true},       {"nije broj", false, true}, {velicina + "x", false, true},
        {"", false, true},        {velicina, true, true},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.odgovor + (tc.greska ? " (transport error)" : ""));
        // One web client serves all the rounds, so its records are emptied to make the counts
        // below hold for a single round.
        http->gets.clear();
        http->posts.clear();
        http->odgovori = {{"slikaProvjeri.php", tc.odgovor}};
        http->greske.clear();
        if (tc.greska) http->greske = {"slikaProvjeri.php"};
        servis->PosaljiSliku(slika, "ana");
        driver.frames(3);
        ASSERT_EQ(http->gets.size(), 1u);
        Util u;
        // The two literals join into "anatest-kljuc": the hash covers the ID followed directly by
        // the key from setWeb.
        EXPECT_EQ(http->gets[0], "http://127.0.0.1:9/slikaProvjeri.php?ID=ana&H=" + u.Md5Sum("ana"
                                                                                             "test-kljuc"));
        ASSERT_EQ(http->posts.size(), tc.upload ? 1u : 0u);
        if (tc.upload) {
            const auto& p = http->posts[0];
            EXPECT_EQ(p.url, "http://127.0.0.1:9/slikaSnimi.php");
            ASSERT_EQ(p.fields.size(), 1u);
            EXPECT_EQ(p.fields[0].name, "frameCount");
            EXPECT_FALSE(p.fields[0].value.empty());
            ASSERT_TRUE(p.file.has_value());
            EXPECT_EQ(p.file->field, "file");
            EXPECT_EQ(p.file->fileName, "ana.jpg");
            EXPECT_EQ(p.file->contentType, "image/jpg");
            EXPECT_EQ(p.file->bytes.size(), kodirana.value().size());
        }
    }
}

TEST_F(SlikeTest, DownloadFromTheBackendDecodesOrFallsBackToTheEmptyPicture) {
    const auto slika = slikaBoje(16, 16, 30);
    auto jpeg = platform::encodeJpeg(*slika, 90);
    ASSERT_TRUE(jpeg.ok());
    // Built from a range because JPEG data may hold zero bytes, which would cut a C string short.
    http->odgovori = {{"slike/ana.jpg", std::string(jpeg.value().begin(), jpeg.value().end())},
                      {"slike/bojan.jpg", "not a picture"}};
    http->greske = {"slike/cvijeta.jpg"};
    for (const char* id : {"ana", "bojan", "cvijeta"}) {
        servis->startRoutine(servis->SkiniSlikuMojaBaza(zapisi(), {id}, nullptr));
    }
    driver.frames(3);
    ASSERT_EQ(pozivi.size(), 3u);
    ASSERT_NE(pozivi[0].slika.slika, nullptr);
    // JPEG is lossy, so the size is compared and not the pixels.
    EXPECT_EQ(pozivi[0].slika.slika->width, 16);
    EXPECT_EQ(pozivi[1].slika, Main_menu::slikaIgracaPrazna);
    EXPECT_EQ(pozivi[2].slika, Main_menu::slikaIgracaPrazna);
    // Both fallbacks are cached along with the real picture.
    EXPECT_EQ(Main_menu::dataSlike.size(), 3u);
    servis->startRoutine(servis->SkiniSlikuMojaBaza(zapisi(), {"ana"}, nullptr));
    EXPECT_EQ(pozivi.size(), 4u);  // from the cache, when the routine starts
    // Still the three downloads from the loop; the fourth request added none.
    EXPECT_EQ(http->count("slike/"), 3);
}

}  // namespace
