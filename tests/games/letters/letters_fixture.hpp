#pragma once
// A fresh program for every letters case: engine, program state, in-memory settings, the cipher,
// a silent audio recorder, a scripted web client, the sound service and stand-ins for the scenes
// the letters game leads to. The word list is served from memory, enciphered like the asset.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/silent_audio.hpp"
#include "platform/engine/driver.hpp"
#include "platform/http/scripted_http_client.hpp"

namespace letterstest {

class LettersTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The list text the next letters scene loads.
    static void lista(const std::string& tekst);
    // Clicks the first enabled tile showing each text, in order.
    void tipkaj(const std::vector<std::string>& plocice);
    std::string text(const std::string& name) const { return driver.text(name).value_or("<none>"); }
    bool active(const std::string& name) const;
    bool interactable(const std::string& name) const;
    int clicks() const { return audio->count(platform::AudioCall::Op::PlayLowLatency); }
    int plays(const char* clip) const { return audio->count(platform::AudioCall::Op::Play, clip); }
    // Addresses of the web requests made so far that contain the text.
    std::vector<std::string> gets(const std::string& part) const;
    int loads(const std::string& scene) const;
    // A match record of two named players, this one player 1, alone in the match so that a
    // round starts without an opponent (for the scenes' pictures).
    static void aloneInAMatch();

    engine::Driver driver;
    platform::SilentAudio* audio = nullptr;
    platform::ScriptedHttpClient* http = nullptr;
    std::vector<std::string> scenesLoaded;
};

inline constexpr const char* kNepoznate = "http://127.0.0.1:9/rijeci/nepoznate/";
inline constexpr const char* kPrihvacene = "http://127.0.0.1:9/rijeci/prihvacene/";

}  // namespace letterstest
