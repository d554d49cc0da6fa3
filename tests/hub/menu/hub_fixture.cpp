/*
 * Puts the hub scene into a scripted world for each test and takes that world down again. SetUp
 * resets the engine, installs a fake web client, silent audio and a fixed clock, points the relay
 * hooks at counters in the fixture and registers the scenes; only then can startHub load the hub.
 * Web requests wait in FakeHttp until poll() answers them from the current rule, while relay calls
 * are just recorded. The hooks are process-wide and several capture the fixture, so TearDown must
 * clear them before it dies.
 */
#include "tests/hub/menu/hub_fixture.hpp"

#include "hub/Pocetni_meni_scena.hpp"
#include "platform/ads/ads.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/silent_audio.hpp"
#include "platform/crypto/string_cipher.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/state_reset.hpp"
#include "platform/share/share_sheet.hpp"
#include "platform/social_sdk/social_sdk.hpp"
#include "platform/store/store_links.hpp"
#include "services/Konfiguracija.hpp"
#include "services/LobiVeza.hpp"
#include "tests/support/engine_reset.hpp"
#include "util/LokalnoVrijeme.hpp"

namespace hub_test {

platform::HttpRequestPtr FakeHttp::get(const std::string& url) {
    urls.push_back(url);
    auto r = std::make_shared<platform::HttpRequest>(url);
    pending_.push_back(r);
    return r;
}

platform::HttpRequestPtr FakeHttp::postForm(const std::string& url, const std::vector<platform::FormField>&,
                                            const std::optional<platform::FormFile>&) {
    // Form fields and file are dropped: a post is recorded, queued and answered by its URL alone,
    // like a GET.
    return get(url);
}

platform::SyncResponse FakeHttp::getSync(const std::string& url, std::chrono::milliseconds, std::size_t) {
    urls.push_back(url);
    // Answers at once, past the pending queue; an empty error gives status 200, any other error
    // gives 0.
    const Answer a = rule(url);
    return {a.error.empty() ? 200 : 0, a.text, a.error};
}

void FakeHttp::poll() {
    // The queue is moved out first, so a get() made while answers are handed out lands in the
    // fresh pending_ and waits for the next poll instead of growing the vector being walked.
    auto waiting = std::move(pending_);
    pending_.clear();
    for (auto& r : waiting) {
        // The rule is asked now, not when the request was made, so a test may change it while a
        // request waits.
        const Answer a = rule(r->url());
        r->finish(a.error.empty() ? 200 : 0, a.text, a.error);
    }
}

std::vector<std::string> FakeHttp::urlsOf(const std::string& endpoint) const {
    std::vector<std::string> out;
    for (const auto& u : urls) {
        if (u.find("/" + endpoint + "?") != std::string::npos) out.push_back(u);
    }
    return out;
}

namespace {
// The hub holds the relay client only through its seam, so the fake stands behind the same pointer.
FakeRelay* fakeOf(NoobHub& h) {
    // Undoes the cast made in napravi below, so it holds only for a hub that came from there.
    return reinterpret_cast<FakeRelay*>(&h);
}
}  // namespace

void HubTest::SetUp() {
    test_support::freshPortraitEngine(backend_);
    platform::setSocialSdk(nullptr);
    platform::store::reset();
    platform::store::setOpener({"true"});  // opens nothing: no browser during tests
    platform::setShareSheet(std::make_unique<platform::ShareSheet>(shared));
    platform::shareSheet().setClipboardCommand({});
    platform::setAudio(std::make_unique<platform::SilentAudio>());
    platform::cipher().setPassPhrase("kviz-test-pass-phrase");
    auto fake = std::make_unique<FakeHttp>();
    http = fake.get();
    platform::setHttp(std::move(fake));
    lokalno_vrijeme::PostaviZaTest(
        [] { return lokalno_vrijeme::kTikoviDo1970 + 1'700'000'000LL * 10'000'000LL; });

    Konfiguracija::Vrijednosti v;
    v.webBase = "http://127.0.0.1:9/";
    v.hashKey = "test-key";
    v.relayHost = "127.0.0.1";
    v.relayPort = 9;
    Konfiguracija::Primijeni(v);

    LobiVeza::napravi = [this] {
        // An alias of the fake, owned by nobody: the fixture outlives every hub.
        return std::shared_ptr<NoobHub>(std::shared_ptr<void>(), reinterpret_cast<NoobHub*>(&relay));
    };
    LobiVeza::setupSocket = [](NoobHub& h) {
        FakeRelay* r = fakeOf(h);
        ++r->connects;
        return r->reachable;
    };
    LobiVeza::subscribe = [](NoobHub& h, const std::string& kanal) {
        fakeOf(h)->subscriptions.push_back(kanal);
    };
    LobiVeza::closeSocket = [](NoobHub& h) { ++fakeOf(h)->closes; };
    LobiVeza::ReceiveData = [this](Main_menu&) { ++relay.receivePolls; };
    LobiVeza::ZahtjevZaBrojIgraca = [this](Main_menu&) { ++relay.countPolls; };

    // Scene entries of an earlier test capture that test's fixture, so they go before new ones are
    // registered.
    engine::clearSceneRegistry();
    Pocetni_meni_scena::Registruj();
    for (const char* s : {"Tvorka_single", "Multiplayer", "Tabela", "Pomoc", "Statistika"}) {
        engine::registerScene(s, [this, s] { scenesLoaded.push_back(s); });
    }
}

void HubTest::TearDown() {
    engine::resetEngine();
    // backend_ is a member of the fixture, so the engine must let go of it before the fixture is
    // destroyed.
    engine::setBackend(nullptr);
    LobiVeza::napravi = nullptr;
    LobiVeza::setupSocket = nullptr;
    LobiVeza::subscribe = nullptr;
    LobiVeza::closeSocket = nullptr;
    LobiVeza::ReceiveData = nullptr;
    LobiVeza::ZahtjevZaBrojIgraca = nullptr;
    LobiVeza::UlogujFB = nullptr;
    lokalno_vrijeme::PostaviZaTest(nullptr);
    engine::resetProgramState();
}

void HubTest::startHub() {
    // A failed ASSERT leaves only this helper; the test body still goes on.
    ASSERT_TRUE(engine::loadSceneNow("Pocetni_meni"));
    driver.frames(1);
    ASSERT_NE(hub(), nullptr);
}

hub::Main_menu* HubTest::hub() const {
    engine::Object* o = engine::find("Main Camera");
    return o ? o->getBehaviour<hub::Main_menu>() : nullptr;
}

bool HubTest::active(const std::string& name) const {
    auto s = driver.state(name);
    // An unknown name fails the test here, so a misspelt name cannot pass as merely inactive.
    EXPECT_TRUE(s.has_value()) << name;
    return s && s->active;
}

bool HubTest::interactable(const std::string& name) const {
    return test_support::interactable(name);
}

std::string HubTest::text(const std::string& name) const {
    return driver.text(name).value_or("<none>");
}

void HubTest::click(const std::string& name) {
    auto err = driver.click(name);
    ASSERT_FALSE(err.has_value()) << name << ": " << err.value_or("");
}

void HubTest::answerAccount(const std::string& accountReply, const std::string& blockReply) {
    http->rule = [accountReply, blockReply](const std::string& url) -> FakeHttp::Answer {
        if (url.find("/getData.php?") != std::string::npos) return {accountReply, ""};
        if (url.find("/blokiranjeSkiniListu.php?") != std::string::npos) return {blockReply, ""};
        if (url.find("/skiniZahtjev.php?") != std::string::npos) return {"NEMA", ""};
        return {"Greska", ""};
    };
}

}  // namespace hub_test
