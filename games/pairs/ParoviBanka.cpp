#include "games/pairs/ParoviBanka.hpp"

#include "net/Poruka.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/resources.hpp"
#include "services/Konfiguracija.hpp"
#include "state/Main_menu.hpp"
#include "util/PamcenjeIzvlacenja.hpp"
#include "util/Sifrovanje.hpp"

namespace parovi {

namespace {

bool ParIspravan(std::string_view par) {
    const auto jednako = par.find('=');
    return jednako != std::string_view::npos && par.find('=', jednako + 1) == std::string_view::npos;
}

bool LinijaIspravna(std::string_view linija, const std::vector<std::string>& polja) {
    if (polja.size() != 1 + kParovaUSetu || linija.find('#') != std::string_view::npos) return false;
    for (int k = 1; k <= kParovaUSetu; ++k)
        if (!ParIspravan(polja[static_cast<std::size_t>(k)])) return false;
    return true;
}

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
        const auto polja = poruka::Podijeli(linija, '|');
        if (!LinijaIspravna(linija, polja)) {
            IsprazniSet(slot);
            ++losih;
            continue;
        }
        Main_menu::pitanje[slot] = polja[0];
        for (int k = 1; k <= kParovaUSetu; ++k)
            (*Main_menu::parovi(k))[slot] = polja[static_cast<std::size_t>(k)];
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
    // A game plays one set, so nothing of this game stays out when the memory starts over.
    pamcenje::ObnoviPunu(memorija, ispravni, {});
    int broj = 0;
    for (int pokusaj = 1; pokusaj <= kPokusajaIzvlacenja; ++pokusaj) {
        broj = ispravni[static_cast<std::size_t>(engine::randomRange(0, static_cast<int>(ispravni.size())))];
        bool vidjen = false;
        for (const auto& ulaz : memorija) {
            if (poruka::Broj(ulaz) == broj) {
                vidjen = true;
                break;
            }
        }
        if (!vidjen) break;
    }
    return pamcenje::Slobodan(memorija, ispravni, broj);
}

std::pair<std::string, std::string> PodijeliPar(const std::string& par) {
    const auto jednako = par.find('=');
    if (jednako == std::string::npos) return {par, {}};
    const auto dalje = par.find('=', jednako + 1);
    return {par.substr(0, jednako),
            par.substr(jednako + 1, dalje == std::string::npos ? std::string::npos : dalje - jednako - 1)};
}

const std::string& Par(int broj, int k) {
    static const std::string prazno;
    if (broj < 1 || k < 1 || k > kParovaUSetu) return prazno;
    return (*Main_menu::parovi(k))[static_cast<std::size_t>(broj)];
}

}  // namespace parovi
