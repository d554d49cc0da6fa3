#include "games/pairs/ParoviTabla.hpp"

#include <string_view>

#include "games/pairs/ParoviBanka.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/scene.hpp"
#include "state/Main_menu.hpp"
#include "util/BojeIgre.hpp"
#include "util/Objekti.hpp"

namespace {

// The button's image and, where the layout gives one, the tile drawn over it ("Polje1-3" on
// "Button1-3"): the tile keeps its colour when the button is switched off, which the button's own
// image shows by its greyed edge.
void slika(engine::Object* o, engine::Color c) {
    if (!o) return;
    o->image().color = c;
    // Dropping the six letters of "Button" turns "Button1-3" into "Polje1-3"; substr throws for a
    // name shorter than six characters.
    if (engine::Object* polje = o->findChild("Polje" + o->name().substr(6))) polje->image().color = c;
}

void slova(engine::Object* o, engine::Color c) {
    if (o) o->text().color = c;
}

using objekti::omoguci;

// Pick 0 (the clock ran out) and row 9 (past the end) both fail here, so the marking methods
// ignore them.
bool uRedu(int k) {
    return k >= 1 && k <= parovi::kRedova;
}

}  // namespace

template <class Okvir>
void ParoviTabla<Okvir>::UcitajBankuJednom() {
    if (Main_menu::parovUcitana) return;
    // Set first: a load that fails is not tried again in this process.
    Main_menu::parovUcitana = true;
    parovi::ucitavanje_pitanja();
}

template <class Okvir>
void ParoviTabla<Okvir>::VeziTablu() {
    for (int k = 1; k <= parovi::kRedova; ++k) {
        const std::string broj = std::to_string(k);
        odg_red1[k] = engine::find("Button1-" + broj);
        odg_red2[k] = engine::find("Button2-" + broj);
        odg_txt_red1[k] = engine::find("Text1-" + broj);
        odg_txt_red2[k] = engine::find("Text2-" + broj);
        if (odg_red1[k]) odg_red1[k]->button().interactable = false;
        // k is captured by value, so each button reports its own number.
        if (odg_red2[k]) odg_red2[k]->button().onClick([this, k] { dugme_click(k); });
    }
    pitanje_txt = engine::find("Pitanje");
}

template <class Okvir>
bool ParoviTabla<Okvir>::biranje_para(int maxBiranih, int polovina, bool novi) {
    // A kept set that is not playable is replaced by a draw even when novi is false. A drawn
    // number goes into the memory at once; a failed draw leaves broj_para at 0 and the columns
    // untouched.
    if (novi || !parovi::SetIspravan(broj_para)) {
        auto memorija = this->util.UcitajBiranaPitanja({}, parovi::kMemorija, maxBiranih);
        broj_para = parovi::IzvuciSet(memorija);
        if (broj_para == 0) return false;
        memorija.push_back(std::to_string(broj_para));
        this->util.SnimiBiranaPitanja(memorija, parovi::kMemorija);
    }
    paroviKojiRed = polovina == 2 ? 2 : 1;
    PopuniPoRedu();
    Promijesaj();
    return true;
}

template <class Okvir>
void ParoviTabla<Okvir>::PopuniPoRedu() {
    // Row 3 takes pair 3 in the first half and pair 11 in the second.
    const int pomak = paroviKojiRed == 2 ? parovi::kRedova : 0;
    for (int k = 1; k <= parovi::kRedova; ++k) {
        auto [lijevo, desno] = parovi::PodijeliPar(parovi::Par(broj_para, k + pomak));
        par_prvi[static_cast<std::size_t>(k)] = std::move(lijevo);
        par_drugi[static_cast<std::size_t>(k)] = std::move(desno);
    }
}

template <class Okvir>
void ParoviTabla<Okvir>::Promijesaj() {
    // The columns are shuffled apart, so a row's own right item may lie under any button.
    for (auto* kolona : {&par_prvi, &par_drugi}) parovi::PromijesajKolonu(*kolona, engine::randomRange);
}

template <class Okvir>
void ParoviTabla<Okvir>::prikazivanje_parova() {
    for (int k = 1; k <= parovi::kRedova; ++k) {
        if (odg_txt_red1[k]) odg_txt_red1[k]->text().set(par_prvi[static_cast<std::size_t>(k)]);
        if (odg_txt_red2[k]) odg_txt_red2[k]->text().set(par_drugi[static_cast<std::size_t>(k)]);
    }
    // Without a set the heading comes from slot 0, which the bank loader never fills.
    if (pitanje_txt)
        pitanje_txt->text().set(Main_menu::pitanje[static_cast<std::size_t>(std::max(broj_para, 0))]);
}

template <class Okvir>
bool ParoviTabla<Okvir>::Pogodak(int r, int a) const {
    if (!uRedu(r) || !uRedu(a) || broj_para < 1) return false;
    // Shuffling loses the pair numbers, so the two texts are joined again and looked up: left "A"
    // with right "B" is a hit if "A=B" is stored.
    const std::string spojeno =
        par_prvi[static_cast<std::size_t>(r)] + "=" + par_drugi[static_cast<std::size_t>(a)];
    // Either half: a left and a right item that form a pair of the other half count as well.
    for (int k = 1; k <= parovi::kParovaUSetu; ++k)
        if (parovi::Par(broj_para, k) == spojeno) return true;
    return false;
}

template <class Okvir>
void ParoviTabla<Okvir>::Znak(engine::Object* dugme, const char* znak) {
    if (!dugme) return;
    engine::Object* z = dugme->findChild("Znak" + dugme->name().substr(6));
    if (!z) return;
    z->text().set(znak);
    // White on a match's colour, dark grey on the light marks.
    const bool naBoji = std::string_view(znak) == "\u2713";
    z->text().color = naBoji ? engine::kWhite : boje_igre::kSlovaBoja;
}

template <class Okvir>
void ParoviTabla<Okvir>::OznaciRed(int r) {
    if (!uRedu(r)) return;
    slika(odg_red1[r], engine::kYellow);
    Znak(odg_red1[r], "\u25B6");
}

template <class Okvir>
void ParoviTabla<Okvir>::OznaciPogresan(int a) {
    if (!uRedu(a)) return;
    slika(odg_red2[a], engine::kYellow);
    Znak(odg_red2[a], "\u2717");
}

template <class Okvir>
void ParoviTabla<Okvir>::OcistiLijevo(int r) {
    if (!uRedu(r)) return;
    slika(odg_red1[r], engine::kWhite);
    Znak(odg_red1[r], "");
}

template <class Okvir>
void ParoviTabla<Okvir>::OcistiDesno(int a) {
    if (!uRedu(a)) return;
    // A matched button keeps its colour and sign.
    if (odg_red2[a] && !odg_red2[a]->button().interactable) return;
    slika(odg_red2[a], engine::kWhite);
    Znak(odg_red2[a], "");
}

template <class Okvir>
void ParoviTabla<Okvir>::OznaciPar(int r, int a, engine::Color boja) {
    if (!uRedu(r) || !uRedu(a)) return;
    slika(odg_red1[r], boja);
    slika(odg_red2[a], boja);
    slova(odg_txt_red1[r], engine::kWhite);
    slova(odg_txt_red2[a], engine::kWhite);
    Znak(odg_red1[r], "\u2713");
    Znak(odg_red2[a], "\u2713");
    omoguci(odg_red2[a], false);
}

template <class Okvir>
void ParoviTabla<Okvir>::Otkrij(engine::Color boja) {
    for (int k = 1; k <= parovi::kRedova; ++k) {
        for (auto* o : {odg_red1[k], odg_red2[k]}) {
            slika(o, engine::kGreen);
            Znak(o, "");
        }
        slova(odg_txt_red1[k], boja);
        slova(odg_txt_red2[k], boja);
    }
    prikazivanje_parova();
}

template <class Okvir>
void ParoviTabla<Okvir>::IskljuciDesno() {
    // From here on OcistiDesno leaves the right buttons as they are, until OcistiTablu switches
    // them on again.
    for (int k = 1; k <= parovi::kRedova; ++k) omoguci(odg_red2[k], false);
}

template <class Okvir>
void ParoviTabla<Okvir>::OcistiTablu() {
    for (int k = 1; k <= parovi::kRedova; ++k) {
        for (auto* o : {odg_red1[k], odg_red2[k]}) {
            slika(o, engine::kWhite);
            Znak(o, "");
        }
        omoguci(odg_red2[k], true);
    }
}

// The template bodies live in this source, so each frame in use needs its instantiation here and
// its extern declaration in the header.
template class ParoviTabla<GameSceneFrame>;
template class ParoviTabla<MatchRoomLayer>;
