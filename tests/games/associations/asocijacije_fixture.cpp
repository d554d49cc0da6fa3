#include "tests/games/associations/asocijacije_fixture.hpp"

#include <algorithm>

#include "games/associations/AsocijacijeBanka.hpp"
#include "games/associations/AsocijacijeScene.hpp"
#include "games/associations/AsocijacijeTabla.hpp"
#include "platform/ads/ads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/text/alphabet.hpp"
#include "platform/text/utf8.hpp"
#include "services/PlatformaHuba.hpp"
#include "util/Sifrovanje.hpp"
#include "util/Tekst.hpp"

namespace asoctest {

// Four columns of five fields, four clues and then the answer, followed by the final answer: 21
// fields, with column answers at indexes 4, 9, 14 and 19.
const char* const kRed1 =
    "pijesak|suncobran|ležaljka|peškir|PLAŽA|jedro|kormilo|sidro|paluba|BROD|so|kristal|slano|začin|"
    "SOL|surfer|pjena|plima|oseka|TALAS,VAL|MORE";
const char* const kRed2 =
    "list|korice|stranica|čitanje|KNJIGA|kreda|spužva|zelena|zid|TABLA,ŠKOLSKA PLOČA|petica|jedinica|"
    "dvojka, trojka|svjedočanstvo|OCJENA,OCENA|predaje|razrednik|zbornica|dnevnik|NASTAVNIK, UČITELJ|ŠKOLA";

void AsocijacijeTest::SetUp() {
    letterstest::LettersTest::SetUp();
    platform::setAds(nullptr);
    engine::registerScene("Rezultat_single", [this] { scenesLoaded.push_back("Rezultat_single"); });
    RegistrujAsocijacije();
    platforma_huba::InicijalizujOglase();
    banka(std::string(kRed1) + "\n");
}

void AsocijacijeTest::TearDown() {
    letterstest::LettersTest::TearDown();
    // The override is not owned by the fixture object, so without this it would still be set for a
    // later test.
    engine::setAssetOverride(asocijacije::kAsset, std::nullopt);
    platform::setAds(nullptr);
}

void AsocijacijeTest::banka(const std::string& tekst) {
    engine::setAssetOverride(asocijacije::kAsset, sifrovanje::EncryptString(tekst));
}

int Tipka(const std::string& znak) {
    // The search starts at 1 because 0 is the result for a character without a key.
    for (int n = 1; n <= asocijacije::kTipki; ++n)
        if (znak == asocijacije::kTipke[static_cast<std::size_t>(n)]) return n;
    return 0;
}

// Works by code point, not by byte, so "Ž" is one key although UTF-8 stores it in two bytes. A
// character without a key stays in the list as 0.
std::vector<int> TipkeZa(const std::string& tekst) {
    std::vector<int> tipke;
    for (char32_t c : wordtext::decodeUtf8(tekst)) {
        std::string znak;
        wordtext::appendUtf8(znak, c);
        tipke.push_back(Tipka(znak));
    }
    return tipke;
}

void AsocijacijeTest::kucaj(const std::string& tekst) {
    for (int n : TipkeZa(tekst)) {
        ASSERT_NE(n, 0) << "no key in " << tekst;
        ASSERT_EQ(driver.click("Tipka_" + std::to_string(n)), std::nullopt) << tekst;
    }
}

std::string RjesenjeTraga(const std::string& trag) {
    const auto polja = tekst::Podijeli(kRed1, '|');
    // Indexes with k % 5 == 4 are answers and are skipped. Integer division finds the column:
    // "sidro" at k = 7 leads to 7 / 5 * 5 + 4 = 9, "BROD".
    for (std::size_t k = 0; k < 20; ++k)
        if (k % 5 != 4 && trag == wordtext::toUpper(polja[k]))
            return asocijacije::PrviOdgovor(polja[k / 5 * 5 + 4]);
    return "";
}

void RijesiKolonuIFinale(test_support::KvizProcess& p) {
    // The answer is looked up from the clue actually shown, so the helper does not depend on which
    // kRed1 column the board placed first.
    const std::string rjesenje = RjesenjeTraga(p.value("text Button_1"));
    ASSERT_FALSE(rjesenje.empty()) << p.value("text Button_1");
    const auto kucaj = [&](const std::string& tekst) {
        for (int n : TipkeZa(tekst)) ASSERT_EQ(p.command("click Tipka_" + std::to_string(n)), "ok");
        ASSERT_EQ(p.command("click Tipka_34"), "ok");
    };
    ASSERT_EQ(p.command("click Button_5"), "ok");
    kucaj(rjesenje);
    ASSERT_EQ(p.command("click Button_21"), "ok");
    kucaj("MORE");
}

}  // namespace asoctest
