/*
 * Brings the program's addresses and keys from a JSON asset into Main_menu's fields and the
 * settings store, both holding the same encrypted text. Osiguraj is the entry that does this once;
 * Primijeni can also be called directly with other values and then counts as that one time.
 */
#include "hub/Konfiguracija.hpp"

#include <nlohmann/json.hpp>

#include "hub/Main_menu.hpp"
#include "platform/crypto/string_cipher.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/state_reset.hpp"
#include "platform/settings/settings_store.hpp"

namespace Konfiguracija {

namespace {

bool& primijenjeno() {
    static bool p = false;
    return p;
}

// A state reset clears the flag, so the next Osiguraj reads the asset again.
const engine::StateReset kReset("Konfiguracija", [] { primijenjeno() = false; });

// A missing key and a value that is not a string both give an empty string, so one bad entry
// doesn't stop the others.
std::string tekst(const nlohmann::json& j, const char* kljuc) {
    auto it = j.find(kljuc);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

Vrijednosti IzPrograma() {
    Vrijednosti v;
    const auto sadrzaj = engine::readAsset("config/kviz.json");
    if (!sadrzaj) {
        engine::logError("config/kviz.json is missing; the web and relay addresses are empty");
        return v;
    }
    // Exceptions are off: broken text gives a discarded value, which is not an object and so ends
    // in the branch below.
    const auto j = nlohmann::json::parse(*sadrzaj, nullptr, false);
    if (!j.is_object()) {
        engine::logError("config/kviz.json is not a JSON object; the web and relay addresses are empty");
        return v;
    }
    v.webBase = tekst(j, "webBase");
    v.hashKey = tekst(j, "hashKey");
    v.relayHost = tekst(j, "relayHost");
    // Without an integer here the port keeps the default of Vrijednosti.
    if (auto it = j.find("relayPort"); it != j.end() && it->is_number_integer()) v.relayPort = it->get<int>();
    v.wordReportUnknown = tekst(j, "wordReportUnknown");
    v.wordReportAccepted = tekst(j, "wordReportAccepted");
    v.cipherPassPhrase = tekst(j, "cipherPassPhrase");
    return v;
}

void Primijeni(const Vrijednosti& v) {
    auto& c = platform::cipher();
    // A pass phrase that is already set stays, and an empty one is not passed on.
    if (!c.hasPassPhrase() && !v.cipherPassPhrase.empty()) c.setPassPhrase(v.cipherPassPhrase);
    auto& s = platform::settings();
    // The field is encrypted once and that same text is stored, so memory and settings agree.
    auto upisi = [&](const char* kljuc, std::string& polje, const std::string& vrijednost) {
        polje = Main_menu::EncryptString(vrijednost);
        s.setString(kljuc, polje);
    };
    upisi(kBaza, Main_menu::bazaAdresaNOVA, v.webBase);
    upisi(kKljuc, Main_menu::bazaKey, v.hashKey);
    upisi(kServerAdr, Main_menu::serverAdr, v.relayHost);
    upisi(kServerPrt, Main_menu::serverPrt, std::to_string(v.relayPort));
    upisi(kRijec, Main_menu::bazaRijec, v.wordReportUnknown);
    upisi(kPrepoznataRijec, Main_menu::bazaPrepoznataRijec, v.wordReportAccepted);
    s.save();
    primijenjeno() = true;
}

void Osiguraj() {
    if (primijenjeno()) return;
    Primijeni(IzPrograma());
}

}  // namespace Konfiguracija
