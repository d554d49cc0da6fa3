#include "games/pairs/ParoviBanka.hpp"

#include "net/Poruka.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/resources.hpp"
#include "services/Konfiguracija.hpp"
#include "state/Main_menu.hpp"
#include "util/Sifrovanje.hpp"

namespace parovi {

namespace {

void IsprazniSet(std::size_t slot) {
    Main_menu::pitanje[slot].clear();
    for (int k = 1; k <= kParovaUSetu; ++k) (*Main_menu::parovi(k))[slot].clear();
}

}  // namespace

void UcitajTekst(std::string_view tekst) {
    auto linije = tekst.empty() ? std::vector<std::string>{} : poruka::Podijeli(tekst, '\n');
    // An empty last piece is the usual final line feed, not a set.
    if (tekst.ends_with('\n')) linije.pop_back();
    int broj = 0;
    int losih = 0;
    for (const auto& linija : linije) {
        if (broj == kNajviseSetova) {
            engine::logError("pairs bank: more than 399 sets; the rest is left out");
            break;
        }
        const auto slot = static_cast<std::size_t>(++broj);
        const auto polja = ProcitajSet(linija);
        if (!polja) {
            IsprazniSet(slot);
            ++losih;
            continue;
        }
        Main_menu::pitanje[slot] = (*polja)[0];
        for (int k = 1; k <= kParovaUSetu; ++k)
            (*Main_menu::parovi(k))[slot] = (*polja)[static_cast<std::size_t>(k)];
    }
    Main_menu::ukupno_parova = broj;
    if (losih > 0)
        engine::logError("pairs bank: " + std::to_string(losih) + " malformed sets left out of the draw");
}

void ucitavanje_pitanja() {
    // The pass phrase the bank was enciphered under comes with the configuration.
    Konfiguracija::Osiguraj();
    const auto sifra = engine::textAsset(kAsset);
    if (!sifra) {
        engine::logError("pairs bank: asset \"p\" is missing");
        Main_menu::ukupno_parova = 0;
        return;
    }
    const std::string tekst = sifrovanje::DecryptString(*sifra);
    if (tekst.empty()) {
        engine::logError("pairs bank: asset \"p\" does not decipher");
        Main_menu::ukupno_parova = 0;
        return;
    }
    UcitajTekst(tekst);
}

bool SetIspravan(int broj) {
    // Rejects the number before it is used as an index. The heading is not part of the check.
    if (broj < 1 || broj > Main_menu::ukupno_parova) return false;
    const auto slot = static_cast<std::size_t>(broj);
    for (int k = 1; k <= kParovaUSetu; ++k)
        if (!ParIspravan((*Main_menu::parovi(k))[slot])) return false;
    return true;
}

int IzvuciSet(std::vector<std::string>& memorija) {
    std::vector<int> ispravni;
    for (int k = 1; k <= Main_menu::ukupno_parova; ++k)
        if (SetIspravan(k)) ispravni.push_back(k);
    if (ispravni.empty()) return 0;
    return IzaberiSet(memorija, ispravni, engine::randomRange);
}

const std::string& Par(int broj, int k) {
    static const std::string prazno;
    if (broj < 1 || k < 1 || k > kParovaUSetu) return prazno;
    return (*Main_menu::parovi(k))[static_cast<std::size_t>(broj)];
}

}  // namespace parovi
