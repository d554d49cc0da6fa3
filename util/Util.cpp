/*
 * Serves mainly as a thin layer over the settings store, the cipher and the scene. The drawn-item
 * memory is one "|"-joined text per key: the load, save and opponent methods share that format,
 * and the two that read it take a missing key as "0|0". The penalty mark sits under its own key,
 * apart from those lists.
 */
#include "util/Util.hpp"

#include <algorithm>

#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/settings/settings_store.hpp"
#include "util/AnimacijaPoena.hpp"
#include "util/LokalnoVrijeme.hpp"
#include "util/Sifrovanje.hpp"
#include "util/Tekst.hpp"

namespace {

const char* const kPraznaMemorija = "0|0";

std::string sacuvana(const std::string& kljuc) {
    auto& s = platform::settings();
    return s.has(kljuc) ? s.getString(kljuc, kPraznaMemorija) : std::string(kPraznaMemorija);
}

}  // namespace

Util::Util()
    : zabranjenaImena{"__J2p__", "__J3k__",   "__Sub__",   "__Endsub__", "Gst",      "Kurac",
                      "Picka",   "Pička",     "Kurčina",   "Pizda",      "Kurcina",  "Dupe",
                      "Guzica",  "Peder",     "Pedercina", "Pederčina",  "Hitler",   "Cetnik",
                      "Četnik",  "Ustaša",    "Ustasa",    "Jebač",      "Jebačina", "Jebanje",
                      "Tucanje", "Mamojebac", "Ig6204",    "ig6204",     "Tvorka",   "tvorka"} {}

std::string Util::Md5Sum(const std::string& strToEncrypt) const {
    return sifrovanje::Md5(strToEncrypt);
}

bool Util::ProvjeriImePriKreiranju(const std::string& ime) const {
    return std::find(zabranjenaImena.begin(), zabranjenaImena.end(), ime) == zabranjenaImena.end();
}

std::vector<std::string> Util::UcitajBiranaPitanja(const std::vector<std::string>& /*Birano*/,
                                                   const std::string& kojaPitanja,
                                                   int maxBiranihPitanja) const {
    std::vector<std::string> lista = tekst::Podijeli(sacuvana(kojaPitanja), '|');
    // The leading "0" entries count toward the cap: with a cap of 3, "0|0|4" is kept while
    // "0|0|4|9" restarts as "0". Only the returned list is cut; the stored text stays until
    // SnimiBiranaPitanja writes it.
    if (static_cast<long long>(lista.size()) > maxBiranihPitanja) lista.assign(1, "0");
    return lista;
}

void Util::SnimiBiranaPitanja(const std::vector<std::string>& Birano, const std::string& kojaPitanja) const {
    // An empty list is stored as an empty text, which Podijeli splits into one empty entry, not
    // into none.
    std::string tekst;
    for (std::size_t i = 0; i < Birano.size(); ++i) {
        if (i > 0) tekst += '|';
        tekst += Birano[i];
    }
    auto& s = platform::settings();
    s.setString(kojaPitanja, tekst);
    s.save();
}

void Util::SnimiProtivnikovaPitanja(const std::string& kojaPitanja, int pitanje) const {
    const std::string tekst = sacuvana(kojaPitanja);
    const std::string broj = std::to_string(pitanje);
    // Whole entries count: item 7 is not already there just because 17 is.
    const auto dijelovi = tekst::Podijeli(tekst, '|');
    if (std::find(dijelovi.begin(), dijelovi.end(), broj) != dijelovi.end()) return;
    auto& s = platform::settings();
    // With no memory yet, item 5 is stored as "0|0|5". No cap is applied here; an overlong list is
    // cut when UcitajBiranaPitanja reads it.
    s.setString(kojaPitanja, tekst + "|" + broj);
    s.save();
}

void Util::Kazna() const {
    const std::string oznaka = sifrovanje::EncryptLong(lokalno_vrijeme::Tikovi());
    // An empty cipher text is not stored, so a mark set earlier stays as it was.
    if (oznaka.empty()) return;
    platform::settings().setString("kz", oznaka);
}

void Util::KaznaBrisanje() const {
    platform::settings().deleteKey("kz");
}

void Util::AnimacijaPoena(int a, engine::Object* objekat, engine::Object* b, float x, float y,
                          const std::string& boja) const {
    if (!objekat) return;
    engine::Object* kopija = engine::instantiate(objekat, objekat->parent());
    if (!kopija) return;
    // The leading :: picks the effect class, since inside this class the plain name means this
    // method. A copy without the effect is still shown, only unconfigured.
    if (auto* efekat = kopija->getBehaviour<::AnimacijaPoena>()) {
        efekat->po = a;
        efekat->canvas = b;
        efekat->x = x;
        efekat->y = y;
        efekat->boja = boja;
    }
    // Activation comes last, so a copy of an inactive template has its points, canvas, position
    // and colour before it becomes active.
    kopija->setActive(true);
}
