/*
 * The guest name is edited directly in the visible field, which is its only store while typing.
 * awake wires the keys, and each onEnable refills the field and lays the keys out again. OK turns
 * the field into the guest name and ID in Main_menu, saves the text, and only then starts the
 * login, so the identity is in place when Log_In_Gost runs.
 */
#include "services/Tastatura.hpp"

#include <cstdio>

#include "platform/engine/clock.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/settings/settings_store.hpp"
#include "state/Main_menu.hpp"
#include "util/Znakovi.hpp"

const std::array<const char*, 30>& Tastatura::Slova() {
    static const std::array<const char*, 30> slova = {"Q", "W", "E", "R", "T", "Z", "U", "I", "O", "P",  //
                                                      "A", "S", "D", "F", "G", "H", "J", "K", "L", "Š",  //
                                                      "Y", "X", "C", "V", "B", "N", "M", "Č", "Ć", "Đ"};
    return slova;
}

// Name "Ana" at 12.5 seconds gives "gst_Ana12.5". The cut comes last, so a long name costs digits
// at the end: a 12-character name leaves nine places for the number.
std::string Tastatura::GostID(const std::string& ime, float sekunde) {
    char broj[32];
    std::snprintf(broj, sizeof broj, "%.7g", static_cast<double>(sekunde));
    return znakovi::Prvih("gst_" + ime + broj, 25);
}

void Tastatura::awake() {
    tastatura = gameObject();
    unosTxt = gameObject()->findChild("GostUnos");
    for (std::size_t i = 0; i < tipke.size(); ++i) {
        // Object names count from 1, the array from 0. A missing key stays null and is skipped
        // here and in onEnable.
        tipke[i] = gameObject()->findChild("TipkaGost" + std::to_string(i + 1));
        if (!tipke[i]) continue;
        engine::Object* oznaka = tipke[i]->firstWithText(true);
        tipke[i]->button().onClick([this, oznaka] { TipkaSlovoClick(oznaka); });
    }
    if (engine::Object* b = gameObject()->findChild("GostBrisanje"))
        b->button().onClick([this] { Brisanje_Click(); });
    if (engine::Object* ok = gameObject()->findChild("GostOK")) ok->button().onClick([this] { OK_Click(); });
}

void Tastatura::onEnable() {
    postaviPolje("");
    engine::Object* kamera = engine::find("Main Camera");
    script = kamera ? kamera->getBehaviour<Main_menu>() : nullptr;
    auto& s = platform::settings();
    if (s.has("GostIme")) {
        // A saved name that the check leaves empty shows as "Ime"; with no saved name the field
        // stays empty.
        const std::string ime = Main_menu::ProvjeriIme(s.getString("GostIme"));
        postaviPolje(ime.empty() ? "Ime" : ime);
    }
    for (std::size_t k = 0; k < tipke.size(); ++k) {
        engine::Object* t = tipke[k];
        if (!t) continue;
        t->setActive(true);
        // Column within the row: k = 13 gives i = 3, so x = -216 + 144 = -72 and y = -15, with the
        // letter F. The first row keeps its scene position.
        const int i = static_cast<int>(k % 10);
        if (k >= 10 && k < 20) t->setPosition(static_cast<float>(-216 + 48 * i), -15);
        if (k >= 20) t->setPosition(static_cast<float>(-216 + 48 * i), -74);
        if (engine::Object* oznaka = t->firstWithText(true)) oznaka->text().set(Slova()[k]);
    }
}

std::string Tastatura::polje() const {
    return unosTxt && unosTxt->hasText() ? unosTxt->textPart()->text : std::string();
}

void Tastatura::postaviPolje(const std::string& t) {
    if (unosTxt) unosTxt->text().set(t);
}

void Tastatura::TipkaSlovoClick(engine::Object* slovo) {
    if (!slovo || !slovo->hasText()) return;
    const std::string sada = polje();
    std::string s = slovo->text().text;
    if (!sada.empty()) s = znakovi::Malo(s);
    // A length of 11 still accepts a key, so the name ends at 12 characters.
    if (znakovi::Duzina(sada) <= 11) postaviPolje(sada + s);
}

void Tastatura::Brisanje_Click() {
    postaviPolje(znakovi::BezZadnjeg(polje()));
}

void Tastatura::OK_Click() {
    if (polje().empty()) postaviPolje("Ime");
    const std::string ime = Main_menu::ProvjeriIme(polje());
    Main_menu::igrac_ime = ime;
    Main_menu::igrac_ID = GostID(ime, engine::realtimeSinceStartup());
    auto& s = platform::settings();
    // Stores the text as typed, not the checked name; onEnable checks it again when loading.
    s.setString("GostIme", polje());
    s.save();
    if (!script) {
        engine::Object* kamera = engine::find("Main Camera");
        script = kamera ? kamera->getBehaviour<Main_menu>() : nullptr;
    }
    if (script) script->Log_In_Gost();
    if (tastatura) tastatura->setActive(false);
}
