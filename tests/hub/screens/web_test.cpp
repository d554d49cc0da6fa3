// The picture endpoints and the two result reports against a real kviz-web on loopback. Skipped
// when the backend was not built.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "games/letters/Tvorka_single.hpp"
#include "hub/Main_menu.hpp"
#include "net/Multiplayer.hpp"
#include "platform/http/curl_http_client.hpp"
#include "services/SlanjePrimanjeSlika.hpp"
#include "tests/hub/screens/scene_fixture.hpp"
#include "tests/server/web/web_server.hpp"
#include "util/SifrovaniBroj.hpp"

namespace {

// Builds an opaque picture whose red channel repeats every 50 pixels while green, blue and alpha
// stay at 255. With r = 60, pixel 0 has red 60, pixel 49 has 109 and pixel 50 is back at 60, so
// the content is not one flat colour.
platform::PicturePtr slikaBoje(int w, int h, std::uint8_t r) {
    auto p = std::make_shared<platform::Picture>();
    p->width = w;
    p->height = h;
    p->rgba.assign(std::size_t(w) * std::size_t(h) * 4, 255);
    for (std::size_t i = 0; i < p->rgba.size(); i += 4)
        p->rgba[i] = static_cast<std::uint8_t>(r + (i / 4) % 50);
    return p;
}

class WebTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        if (!server.running()) GTEST_SKIP() << "kviz-web is not built";
        auto h = std::make_unique<ProsljedjujuciHttp>(std::make_unique<platform::CurlHttpClient>());
        // The raw pointer is taken before the move, because h is empty afterwards. The platform
        // owns the client from then on, and web merely watches it.
        web = h.get();
        platform::setHttp(std::move(h));
        http = nullptr;
        // The server's port is known at run time alone, so the base address is put together here,
        // before the scene and the hub services start.
        setWeb("http://127.0.0.1:" + std::to_string(server.port()) + "/", webtest::WebServer::kKey);
        webtest::Game(server).makeUser("ana");
        loadTestScene();
        hubServices();
    }
    // Runs frames until every request has its answer, for at most five seconds.
    void settle() {
        // The loop body runs before its condition is tested, so a request that starts in the next
        // frame is still waited for. Passing the deadline raises no failure here; the checks after
        // the call have to notice a missing answer.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            driver.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while ((!web->allDone() || platform::http().inFlight() > 0) &&
                 std::chrono::steady_clock::now() < deadline);
        // Two more frames let routines that wait for an answer act on it before the test looks at
        // the result.
        driver.frames(2);
    }

    webtest::WebServer server;
    ProsljedjujuciHttp* web = nullptr;
};

TEST_F(WebTest, APictureIsUploadedOnceAndDownloadedAgain) {
    auto* servis = engine::createObject("SkidanjeFBSlike")->addBehaviour<SlanjePrimanjeSlika>();
    const auto slika = slikaBoje(40, 30, 60);
    servis->PosaljiSliku(slika, "ana");
    settle();
    ASSERT_NE(web->last("slikaProvjeri.php"), nullptr);
    EXPECT_EQ(web->last("slikaProvjeri.php")->text(), "Nema");
    ASSERT_EQ(web->count("slikaSnimi.php"), 1);
    EXPECT_EQ(web->last("slikaSnimi.php")->text(), "OK");

    servis->PosaljiSliku(slika, "ana");  // the stored copy has the same size: no upload
    settle();
    EXPECT_NE(web->last("slikaProvjeri.php")->text(), "Nema");
    EXPECT_EQ(web->count("slikaSnimi.php"), 1);

    // 64 by 64 differs from the stored 40 by 30, so this picture is sent. The counter runs over
    // the whole test, hence 2.
    servis->PosaljiSliku(slikaBoje(64, 64, 10), "ana");
    settle();
    EXPECT_EQ(web->count("slikaSnimi.php"), 2);

    // The two downloads run side by side and may finish in either order.
    std::map<std::string, Slika> primljene;
    // The map is captured by reference, so both downloads must end while it is in scope. A
    // callback without data lands under the empty key and would show up in the size check.
    auto f = [&](const Slika& s, const std::vector<std::string>& podaci, engine::Object*) {
        primljene[podaci.empty() ? std::string() : podaci[0]] = s;
    };
    Main_menu::slikaIgracaPrazna = Slika{"slika_prazna", nullptr};
    servis->startRoutine(servis->SkiniSlikuMojaBaza(f, {"ana"}, nullptr));
    servis->startRoutine(servis->SkiniSlikuMojaBaza(f, {"niko_nepoznat"}, nullptr));
    settle();
    // The size is checked before operator[] is used, since that operator would insert a missing
    // name and hide a callback that never came.
    ASSERT_EQ(primljene.size(), 2u);
    ASSERT_NE(primljene["ana"].slika, nullptr);
    // Width 64 shows that the second upload replaced the first, which was 40 wide.
    EXPECT_EQ(primljene["ana"].slika->width, 64);
    EXPECT_EQ(primljene["niko_nepoznat"], Main_menu::slikaIgracaPrazna);
}

TEST_F(WebTest, TheBackendAcceptsBothResultReports) {
    Main_menu::igrac_ID = Main_menu::igrac_ime = "ana";
    Main_menu::ulogovan = Main_menu::ulogovanBaza = true;
    Main_menu::singleStartPoslao = Main_menu::multiStartPoslao = true;
    Serija::NulirajSeriju();
    SifrovaniBroj::Postavi(Serija::poeni, 57);
    openScene("Rezultat_single");
    settle();
    ASSERT_NE(web->last("addKrajSingle.php"), nullptr);
    EXPECT_EQ(web->last("addKrajSingle.php")->text(), "OK") << web->last("addKrajSingle.php")->url();

    Main_menu::igrac_Level(2);
    Main_menu::igrac_XP(100);
    Multiplayer::igrac.NulirajPoene();
    SifrovaniBroj::Postavi(Multiplayer::igrac.Poeni, 40);
    SifrovaniBroj::Postavi(Multiplayer::igrac.Suparnik_Poeni, 70);
    openScene("Rezultat_multi");
    settle();
    ASSERT_NE(web->last("addKrajMulti.php"), nullptr);
    EXPECT_EQ(web->last("addKrajMulti.php")->text(), "OK") << web->last("addKrajMulti.php")->url();
    EXPECT_EQ(Main_menu::igrac_XP(), 130);
}

}  // namespace
