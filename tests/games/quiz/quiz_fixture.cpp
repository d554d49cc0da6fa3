/*
 * Puts the quiz on top of the letters fixture: the base is set up first, then stub scenes that
 * only record their loads, the quiz scenes and a bank of 40 questions. A test may replace the bank
 * or the memory before it loads a scene. The "tacno " and "netacno " prefixes written by
 * brojnaBanka are what the button lookups search for, so the two must change together.
 */
#include "tests/games/quiz/quiz_fixture.hpp"

#include "games/quiz/BankaPitala.hpp"
#include "games/quiz/PitaloScene.hpp"
#include "platform/engine/engine.hpp"
#include "platform/settings/settings_store.hpp"
#include "util/Sifrovanje.hpp"

namespace quiztest {

void QuizTest::SetUp() {
    LettersTest::SetUp();
    for (const char* s : {"Parovi_single", "Parovi_multi"}) {
        const std::string ime = s;
        engine::registerScene(ime, [this, ime] { scenesLoaded.push_back(ime); });
    }
    RegistrujPitalo();
    banka(brojnaBanka(40));
}

void QuizTest::TearDown() {
    LettersTest::TearDown();
    engine::setAssetOverride(pitalo::kAsset, std::nullopt);
}

void QuizTest::banka(const std::string& tekst) {
    engine::setAssetOverride(pitalo::kAsset, sifrovanje::EncryptString(tekst));
}

std::string QuizTest::brojnaBanka(int n) {
    std::string b;
    for (int k = 1; k <= n; ++k) {
        // The right position cycles: question 3 has it at 4, question 4 at 1.
        const int tacan = 1 + k % 4;
        const std::string broj = std::to_string(k);
        b += (k > 1 ? "\n" : "") + ("Pitanje " + broj + "?|" + std::to_string(tacan));
        for (int j = 1; j <= 4; ++j)
            b += j == tacan ? "|tacno " + broj : "|netacno " + broj + "-" + std::to_string(j);
    }
    return b;
}

std::string QuizTest::memorija() {
    return platform::settings().getString(pitalo::kMemorija, "<none>");
}

void QuizTest::postaviMemoriju(const std::string& tekst) {
    platform::settings().setString(pitalo::kMemorija, tekst);
}

int QuizTest::tacnoDugme() const {
    for (int n = 1; n <= 4; ++n)
        if (text("Text" + std::to_string(n)).rfind("tacno ", 0) == 0) return n;
    // 0 means that no button shows such a text, as with a bank not built by brojnaBanka.
    return 0;
}

int QuizTest::netacnoDugme() const {
    for (int n = 1; n <= 4; ++n)
        if (text("Text" + std::to_string(n)).rfind("netacno ", 0) == 0) return n;
    return 0;
}

}  // namespace quiztest
