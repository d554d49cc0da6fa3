/*
 * Builds question banks and reads the loaded board through the engine's named objects, so a test
 * can pick a hit or a miss on a shuffled board. The finders take a row's left text, look up its
 * joined pair in the parsed bank, then compare that with the text on each right button. They
 * therefore need both a loaded bank and a scene that has filled its rows. The fixture class
 * installs a default bank before each case and removes it afterwards.
 */
#include "tests/games/pairs/pairs_fixture.hpp"

#include "games/pairs/ParoviBanka.hpp"
#include "games/pairs/ParoviScene.hpp"
#include "games/pairs/Parovi_multi.hpp"
#include "games/pairs/Parovi_single.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/settings/settings_store.hpp"
#include "util/Sifrovanje.hpp"

namespace pairstest {

const char* kBanka =
    "Država i njen glavni grad|Hrvatska=Zagreb|Srbija=Beograd|Slovenija=Ljubljana|Crna Gora=Podgorica|"
    "Austrija=Beč|Mađarska=Budimpešta|Italija=Rim|Grčka=Atina|Francuska=Pariz|Njemačka=Berlin|"
    "Španija=Madrid|Portugal=Lisabon|Poljska=Varšava|Češka=Prag|Rusija=Moskva|Norveška=Oslo\n"
    "Grad i rijeka koja kroz njega teče|Novi Sad=Dunav|Beč=Dunav|Sarajevo=Miljacka|Mostar=Neretva|"
    "Pariz=Sena|London=Temza|Rim=Tibar|Prag=Vltava|Budimpešta=Dunav 2|Beograd=Dunav 2|Kairo=Nil|"
    "Firenca=Arno|Zagreb=Sava|Niš=Nišava|Bihać=Una|Varšava=Visla";

std::string Linija(const std::string& oznaka) {
    std::string s = "Naslov " + oznaka;
    // The tag ends both items, so Linija("a") gives "Naslov a|L1a=R1a|...|L16a=R16a": 17 fields,
    // heading first.
    for (int k = 1; k <= 16; ++k) s += "|L" + std::to_string(k) + oznaka + "=R" + std::to_string(k) + oznaka;
    return s;
}

std::string ParSaLijevim(int set, const std::string& lijevo) {
    for (int k = 1; k <= 16; ++k) {
        const std::string& par = parovi::Par(set, k);
        // Only the left item is compared, so if two pairs shared one, the lower-numbered pair
        // would be returned.
        if (parovi::PodijeliPar(par).first == lijevo) return par;
    }
    return "";
}

namespace {

std::string tekst(const std::string& ime) {
    const engine::Object* o = engine::find(ime);
    return o && o->textPart() ? o->textPart()->text : "";
}

bool slobodno(int a) {
    const engine::Object* o = engine::find("Button2-" + std::to_string(a));
    return o && o->buttonPart() && o->buttonPart()->interactable;
}

}  // namespace

int PravoDugme(int set, int r) {
    const std::string lijevo = tekst("Text1-" + std::to_string(r));
    const std::string par = ParSaLijevim(set, lijevo);
    int pravo = 0;
    for (int a = 1; a <= 8; ++a) {
        if (lijevo + "=" + tekst("Text2-" + std::to_string(a)) != par) continue;
        // Two buttons can read the same, as "Dunav" does for "Novi Sad" and "Beč". A pickable one
        // wins at once; a button already disabled is kept only as the fallback.
        if (slobodno(a)) return a;
        pravo = a;
    }
    return pravo;
}

int PogresnoDugme(int set, int r) {
    const int pravo = PravoDugme(set, r);
    for (int a = 1; a <= 8; ++a) {
        if (a == pravo || pravo == 0 || !slobodno(a)) continue;
        // Texts are compared as well as numbers, because a second button with the same text would
        // be a hit, not a miss.
        if (tekst("Text2-" + std::to_string(a)) != tekst("Text2-" + std::to_string(pravo))) return a;
    }
    return 0;
}

void PairsTest::SetUp() {
    LettersTest::SetUp();
    for (const char* s : {"Asocijacije_single", "Asocijacije_multi"}) {
        const std::string ime = s;
        // The name is captured by value because the callback runs after this loop iteration has
        // ended.
        engine::registerScene(ime, [this, ime] { scenesLoaded.push_back(ime); });
    }
    RegistrujParove();
    // Each SetUp puts the default bank back, so a case that restarts the fixture must call banka
    // again afterwards.
    banka(kBanka);
}

void PairsTest::TearDown() {
    engine::setAssetOverride(parovi::kAsset, std::nullopt);
    LettersTest::TearDown();
}

void PairsTest::banka(const std::string& tekst) {
    engine::setAssetOverride(parovi::kAsset, sifrovanje::EncryptString(tekst));
}

std::string PairsTest::memorija() const {
    return platform::settings().getString(parovi::kMemorija, "<none>");
}

void PairsTest::memorija(const std::string& tekst) {
    platform::settings().setString(parovi::kMemorija, tekst);
}

int PairsTest::broj() const {
    engine::Object* kamera = engine::find("Main Camera");
    if (!kamera) return 0;
    if (auto* s = kamera->getBehaviour<Parovi_single>()) return s->broj_para;
    if (auto* m = kamera->getBehaviour<Parovi_multi>()) return m->broj_para;
    return 0;
}

}  // namespace pairstest
