/*
 * Copies the deployment's values into enciphered Main_menu fields and the settings store.
 * Osiguraj() is the entry for code about to use those fields: it runs IzPrograma() and Primijeni()
 * unless the applied flag is already set. The flag is cleared by a program state reset, after
 * which the next call writes everything again.
 */
#include "services/Konfiguracija.hpp"

#include "platform/config/config.hpp"
#include "platform/crypto/string_cipher.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/state_reset.hpp"
#include "platform/settings/settings_store.hpp"
#include "state/Main_menu.hpp"

namespace Konfiguracija {

namespace {

// A function-local static is initialised on first use, so the flag is ready whatever order the
// program's global objects are constructed in.
bool& primijenjeno() {
    static bool p = false;
    return p;
}

const engine::StateReset kReset("Konfiguracija", [] { primijenjeno() = false; });

}  // namespace

Vrijednosti IzPrograma() {
    const platform::Config& c = platform::config();
    Vrijednosti v;
    v.webBase = c.getString("webBase");
    v.hashKey = c.getString("hashKey");
    v.relayHost = c.getString("relayHost");
    v.relayPort = c.getInt("relayPort", 0);
    v.wordReportUnknown = c.getString("wordReportUnknown");
    v.wordReportAccepted = c.getString("wordReportAccepted");
    v.cipherPassPhrase = c.getString("cipherPassPhrase");
    // A missing address or key is just logged; the values are still returned and applied.
    if (v.webBase.empty() || v.hashKey.empty()) {
        engine::logError("the configuration has no web base address or hash key");
    }
    return v;
}

void Primijeni(const Vrijednosti& v) {
    auto& c = platform::cipher();
    // The pass phrase must be in place before the first upisi call enciphers anything. One that is
    // already set is kept, even if v brings another.
    if (!c.hasPassPhrase() && !v.cipherPassPhrase.empty()) c.setPassPhrase(v.cipherPassPhrase);
    auto& s = platform::settings();
    // Field and store receive the same enciphered text, so they cannot differ after a call.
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
    // Set here and not in Osiguraj(), so values applied by a direct call are not overwritten by
    // the program's own at the next request.
    primijenjeno() = true;
}

void Osiguraj() {
    if (primijenjeno()) return;
    Primijeni(IzPrograma());
}

}  // namespace Konfiguracija
