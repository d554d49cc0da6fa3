/*
 * Builds the world a letters case runs in and takes it down again, with helpers to act on the
 * scene and read back what it did. SetUp replaces settings, sound, web access and configuration
 * before it registers the real letters scene, whose follow-up scenes merely record their names. A
 * case then sets the word list with lista, loads the scene, and types through tipkaj. The outcome
 * is read from the driver, the audio recorder, the scripted web client and scenesLoaded.
 */
#include "tests/games/letters/letters_fixture.hpp"

#include <algorithm>

#include "games/letters/RijecnikTvorke.hpp"
#include "games/letters/TvorkaScene.hpp"
#include "hub/Main_menu.hpp"
#include "net/Multiplayer.hpp"
#include "platform/crypto/string_cipher.hpp"
#include "platform/engine/engine.hpp"
#include "platform/settings/memory_settings_store.hpp"
#include "services/Konfiguracija.hpp"
#include "services/Zvuk.hpp"
#include "util/Sifrovanje.hpp"

namespace letterstest {

void LettersTest::SetUp() {
    engine::resetEngine();
    platform::setSettings(std::make_unique<platform::MemorySettingsStore>());
    platform::cipher().setPassPhrase("kviz-test-pass-phrase");
    engine::resetProgramState();
    audio = &platform::installSilentAudio();
    auto h = std::make_unique<platform::ScriptedHttpClient>();
    // The raw pointer is taken before ownership moves away; it only observes the client and is of
    // no use once TearDown replaces it.
    http = h.get();
    platform::setHttp(std::move(h));
    Konfiguracija::Vrijednosti v;
    v.webBase = "http://127.0.0.1:9/";
    v.hashKey = "test-key";
    v.relayHost = "127.0.0.1";
    v.relayPort = 9;
    v.wordReportUnknown = kNepoznate;
    v.wordReportAccepted = kPrihvacene;
    Konfiguracija::Primijeni(v);
    engine::clearSceneRegistry();
    for (const char* s :
         {"Pocetni_meni", "Racunko_single", "Racunko_multi", "Rezultat_multi", "Multiplayer"}) {
        const std::string ime = s;
        // The name is captured by value because the local string ends with each pass of the loop.
        engine::registerScene(ime, [this, ime] { scenesLoaded.push_back(ime); });
    }
    RegistrujTvorku();
    engine::createObject("Zvuk")->addBehaviour<Zvuk>();
}

void LettersTest::TearDown() {
    // The engine goes first, so scene objects are gone before the web client they may use is
    // removed.
    engine::resetEngine();
    engine::setAssetOverride(tvorka::kAsset, std::nullopt);
    engine::resetProgramState();
    platform::setHttp(nullptr);
}

// Call this before loading the scene and after SetUp has set the pass phrase, since the text is
// enciphered here at once.
void LettersTest::lista(const std::string& tekst) {
    engine::setAssetOverride(tvorka::kAsset, sifrovanje::EncryptString(tekst));
}

bool LettersTest::active(const std::string& name) const {
    // An object the driver cannot find counts as inactive, so a false result does not prove that
    // the object exists.
    auto s = driver.state(name);
    return s && s->active;
}

bool LettersTest::interactable(const std::string& name) const {
    auto s = driver.state(name);
    return s && s->interactable;
}

void LettersTest::tipkaj(const std::vector<std::string>& plocice) {
    for (const auto& p : plocice) {
        bool nasao = false;
        for (int n = 1; n <= 12 && !nasao; ++n) {
            const std::string dugme = "Slovo" + std::to_string(n) + "_Button";
            // Used tiles are skipped by their disabled button, so typing A twice takes two
            // different A tiles.
            if (text("Slovo" + std::to_string(n) + "_Text") != p || !interactable(dugme)) continue;
            ASSERT_EQ(driver.click(dugme), std::nullopt);
            nasao = true;
        }
        ASSERT_TRUE(nasao) << "no free tile " << p;
    }
}

std::vector<std::string> LettersTest::gets(const std::string& part) const {
    std::vector<std::string> out;
    for (const auto& r : http->requests())
        if (r.method == "GET" && r.url.find(part) != std::string::npos) out.push_back(r.url);
    return out;
}

void LettersTest::aloneInAMatch() {
    Multiplayer::igrac.Strana = true;
    Multiplayer::igrac.Ime = "Ana";
    Multiplayer::igrac.Level = "7";
    Multiplayer::igrac.Suparnik_Ime = "Marko";
    Multiplayer::igrac.SuparnikLevel = "12";
    Multiplayer::igrac.NulirajPoene();
    Main_menu::samostalnaIgra = true;
}

int LettersTest::loads(const std::string& scene) const {
    return static_cast<int>(std::count(scenesLoaded.begin(), scenesLoaded.end(), scene));
}

}  // namespace letterstest
