#pragma once
// A fresh process for every case: the engine, the program-wide statics, a silent audio recorder,
// an in-memory settings store and the local cipher and web configuration.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hub/Main_menu.hpp"
#include "hub/SporedneScene.hpp"
#include "platform/audio/silent_audio.hpp"
#include "platform/crypto/string_cipher.hpp"
#include "platform/engine/driver.hpp"
#include "platform/engine/engine.hpp"
#include "platform/settings/memory_settings_store.hpp"
#include "services/Konfiguracija.hpp"
#include "services/Zvuk.hpp"
#include "tests/hub/screens/fakes.hpp"

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override {
        engine::resetEngine();
        engine::resetProgramState();
        LazniRelej::iskljuci();
        platform::setHttp(nullptr);
    }

    void resetAll() {
        engine::resetEngine();
        platform::setSettings(std::make_unique<platform::MemorySettingsStore>());
        platform::cipher().setPassPhrase("kvizlokalnilozinka");
        engine::resetProgramState();
        audio = &platform::installSilentAudio();
        Main_menu::efekti = true;
        Main_menu::muzika = true;
        LazniRelej::iskljuci();
        relej = LazniRelej{};
        relej.ukljuci();
        auto h = std::make_unique<ZapisHttp>();
        http = h.get();
        platform::setHttp(std::move(h));
        setWeb("http://127.0.0.1:9/", "test-kljuc");
        // The hub the screens lead back to: an empty stand-in that counts its loads.
        hubLoads = std::make_shared<int>(0);
        engine::clearSceneRegistry();
        engine::registerScene("Pocetni_meni", [n = hubLoads] { ++*n; });
        RegistrujSporedneScene();
    }

    // The sound service, as the hub scene would have made it.
    static void hubServices() { engine::createObject("Zvuk")->addBehaviour<Zvuk>(); }

    // Loads one of the screens the way the game does, and runs its start step.
    void openScene(const std::string& name) {
        engine::loadSceneNow(name);
        driver.frames(1);
    }

    int clicks() const { return audio->count(platform::AudioCall::Op::PlayLowLatency); }

    // Points the web client at a base address (with its trailing "/") and a hash key.
    static void setWeb(const std::string& base, const std::string& key) {
        Konfiguracija::Osiguraj();
        Main_menu::bazaAdresaNOVA = Main_menu::EncryptString(base);
        Main_menu::bazaKey = Main_menu::EncryptString(key);
    }

    // Loads an empty scene of the tests' own.
    void loadTestScene() {
        if (!engine::isSceneRegistered("ProbnaScena")) engine::registerScene("ProbnaScena", [] {});
        engine::loadScene("ProbnaScena");
        driver.frames(1);
    }

    std::string text(const std::string& name) const { return driver.text(name).value_or("<none>"); }
    bool active(const std::string& name) const {
        auto s = driver.state(name);
        return s && s->active;
    }

    platform::SilentAudio* audio = nullptr;
    ZapisHttp* http = nullptr;
    LazniRelej relej;
    std::shared_ptr<int> hubLoads;
    engine::Driver driver;
};
