#include "games/codebreak/KombinacijeTabla.hpp"

#include <algorithm>

#include "platform/engine/object.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "util/Objekti.hpp"
#include "util/SifrovaniBroj.hpp"

using objekti::omoguci;
using objekti::prikazi;

namespace {

// A slot shows its symbol on a child, so a slot that no longer reacts keeps a clear symbol.
engine::Object* slikaSlota(engine::Object* slot) {
    if (!slot) return nullptr;
    engine::Object* znak = slot->findChild("Znak");
    return znak ? znak : slot;
}

// imeCelije("Button", 2, 3) gives "Button2-3", the name the layout must use for that slot.
std::string imeCelije(const char* vrsta, int red, int kolona) {
    return std::string(vrsta) + std::to_string(red) + "-" + std::to_string(kolona);
}

}  // namespace

template <class Okvir>
KombinacijeTabla<Okvir>::KombinacijeTabla(int brojRedova) : brojRedova_(brojRedova) {
    SifrovaniBroj::Postavi(poeni_igra, 30);
}

template <class Okvir>
const char* KombinacijeTabla<Okvir>::SlikaZnaka(int kod) {
    static constexpr const char* kSlike[] = {"slika_praznopolje", "slika_trepko", "slika_tref",
                                             "slika_pik",         "slika_srce",   "slika_karo",
                                             "slika_zvijezda"};
    // A code outside 1 to 6 shows the empty slot, so the table is never read past its end.
    return kod >= 1 && kod <= kombinacije::kZnakova ? kSlike[kod] : kSlike[0];
}

template <class Okvir>
const char* KombinacijeTabla<Okvir>::SlikaOznake(char oznaka) {
    if (oznaka == '2') return "krug_crveni";
    if (oznaka == '1') return "krug_zuti";
    return "krug_prazan";
}

template <class Okvir>
void KombinacijeTabla<Okvir>::VeziTablu() {
    for (int n = 1; n <= kombinacije::kZnakova; ++n) {
        dugme[n] = engine::find("Button_Znak" + std::to_string(n));
        if (dugme[n]) dugme[n]->button().onClick([this, n] { dugme_click(n); });
    }
    for (int r = 1; r <= brojRedova_; ++r) {
        for (int c = 1; c <= kombinacije::kPolja; ++c) {
            red_dugme[r][c] = engine::find(imeCelije("Button", r, c));
            red_image[r][c] = engine::find(imeCelije("Image", r, c));
            if (red_dugme[r][c]) red_dugme[r][c]->button().onClick([this, r, c] { red_dugme_click(r, c); });
        }
    }
    for (int p = 1; p <= kombinacije::kPolja; ++p) {
        rjesenje[p] = engine::find("imgRjesenje_" + std::to_string(p));
        upitnik[p] = engine::find("RjesenjeUpitnik" + std::to_string(p));
    }
    provjeri = engine::find("Button_Provjera");
    omoguci(provjeri, false);
}

template <class Okvir>
void KombinacijeTabla<Okvir>::biranje_kombinacije() {
    kombinacija = kombinacije::IzvuciTajnu(engine::randomRange);
}

template <class Okvir>
void KombinacijeTabla<Okvir>::dugme_click(int a) {
    if (a < 1 || a > kombinacije::kZnakova || KojiRed < 1 || KojiRed > brojRedova_) return;
    Zvuk::Play(Zvuk::Tipka);
    auto& red = dugmici[KojiRed];
    for (int c = 1; c <= kombinacije::kPolja; ++c) {
        if (red[c] != 0) continue;
        red[c] = a;
        break;
    }
    popunjavanje_reda();
}

template <class Okvir>
void KombinacijeTabla<Okvir>::red_dugme_click(int a, int b) {
    if (a < 1 || a > brojRedova_ || b < 1 || b > kombinacije::kPolja) return;
    Zvuk::Play(Zvuk::Tipka);
    // Only the current row's slots react; a click made in code on another row changes nothing.
    if (a != KojiRed) return;
    dugmici[a][b] = 0;
    popunjavanje_reda();
}

template <class Okvir>
void KombinacijeTabla<Okvir>::popunjavanje_reda() {
    if (KojiRed < 1 || KojiRed > brojRedova_) return;
    for (int c = 1; c <= kombinacije::kPolja; ++c) {
        if (engine::Object* s = slikaSlota(red_dugme[KojiRed][c]))
            s->image().sprite = SlikaZnaka(dugmici[KojiRed][c]);
        provjera_popunjenosti();
    }
}

template <class Okvir>
bool KombinacijeTabla<Okvir>::RedPun() const {
    if (KojiRed < 1 || KojiRed > brojRedova_) return false;
    for (int c = 1; c <= kombinacije::kPolja; ++c)
        if (dugmici[KojiRed][c] <= 0) return false;
    return true;
}

template <class Okvir>
void KombinacijeTabla<Okvir>::provjera_popunjenosti() {
    omoguci(provjeri, RedPun());
}

// Each check costs 5 from the starting 30, and a solve gives the last 5 back, so in rows 1 to 6 a
// solve in row n leaves 35 - 5n. In row 3 that is 30 - 15 + 5 = 20.
template <class Okvir>
void KombinacijeTabla<Okvir>::provjera_rezultata() {
    SifrovaniBroj::Dodaj(poeni_igra, -5);
    // The clamp keeps the index inside the board's rows even if KojiRed is not.
    const auto p = kombinacije::ProvjeriRed(kombinacija, dugmici[std::clamp(KojiRed, 1, brojRedova_)]);
    komb = p.komb;
    na_mjestu = p.na_mjestu;
    van_mjesta = p.van_mjesta;
    if (!p.pogodjeno) return;
    // This method never sets the flag back to false, so a new round on the same board has to clear
    // it. Pogodio runs last and therefore sees the final poeni_igra.
    pogodjeno = true;
    SifrovaniBroj::Dodaj(poeni_igra, 5);
    Pogodio();
}

template <class Okvir>
void KombinacijeTabla<Okvir>::ispisivanje_pogodjenih() {
    if (SakrijOznake() || KojiRed < 1 || KojiRed > brojRedova_) return;
    for (int c = 1; c <= kombinacije::kPolja; ++c) {
        engine::Object* o = red_image[KojiRed][c];
        if (!o) continue;
        // Columns count from 1 and komb from 0. A column beyond the end of komb, as before any
        // check when komb is empty, gets the blank mark.
        o->image().sprite = SlikaOznake(c <= static_cast<int>(komb.size()) ? komb[c - 1] : '0');
        o->setActive(true);
    }
}

// On the last row this does nothing, and KojiRed stays there. Otherwise the old row remains
// visible but locked, and the new one is only shown: whether its slots react is left as it was.
template <class Okvir>
void KombinacijeTabla<Okvir>::novi_red() {
    if (KojiRed >= brojRedova_) return;
    ++KojiRed;
    ReagujeRed(KojiRed - 1, false);
    PrikaziRed(KojiRed, true);
}

template <class Okvir>
void KombinacijeTabla<Okvir>::sakrivanje_dugmica() {
    for (int r = 2; r <= kombinacije::kRedova; ++r) {
        PrikaziRed(r, false);
        PrikaziOznake(r, false);
    }
    PrikaziOznake(1, false);
    PrikaziUpitnike(true);
}

template <class Okvir>
void KombinacijeTabla<Okvir>::PrikaziUpitnike(bool vidljivi) {
    for (engine::Object* u : upitnik)
        if (u) u->setActive(vidljivi);
}

template <class Okvir>
void KombinacijeTabla<Okvir>::Otkrij() {
    for (int p = 1; p <= kombinacije::kPolja; ++p) {
        if (!rjesenje[p]) continue;
        slikaSlota(rjesenje[p])->image().sprite = SlikaZnaka(kombinacija[p]);
        rjesenje[p]->setActive(true);
    }
    // A symbol with see-through corners (the star) would show the mark behind it.
    PrikaziUpitnike(false);
}

template <class Okvir>
std::string KombinacijeTabla<Okvir>::ZnakPolja(int red, int kolona) const {
    if (red < 1 || red > brojRedova_ || kolona < 1 || kolona > kombinacije::kPolja) return "";
    const engine::Object* s = slikaSlota(red_dugme[red][kolona]);
    return s ? s->imagePart()->sprite : "";
}

template <class Okvir>
std::string KombinacijeTabla<Okvir>::ZnakOznake(int red, int kolona) const {
    if (red < 1 || red > brojRedova_ || kolona < 1 || kolona > kombinacije::kPolja) return "";
    const engine::Object* o = red_image[red][kolona];
    // A mark that is switched off, itself or through a parent, reads as empty and not as its
    // stored sprite.
    return o && o->activeInHierarchy() && o->imagePart() ? o->imagePart()->sprite : "";
}

// Locks the slots of the current row only; novi_red has already locked each row it left.
template <class Okvir>
void KombinacijeTabla<Okvir>::ZakljucajTablu() {
    omoguci(provjeri, false);
    OmoguciZnakove(false);
    ReagujeRed(KojiRed, false);
}

template <class Okvir>
void KombinacijeTabla<Okvir>::OmoguciZnakove(bool da) {
    for (int n = 1; n <= kombinacije::kZnakova; ++n) omoguci(dugme[n], da);
}

template <class Okvir>
void KombinacijeTabla<Okvir>::PrikaziZnakove(bool da) {
    for (int n = 1; n <= kombinacije::kZnakova; ++n) prikazi(dugme[n], da);
}

template <class Okvir>
void KombinacijeTabla<Okvir>::PrikaziRed(int red, bool vidljiv) {
    // Callers may loop over more rows than this board has; the surplus ones are ignored.
    if (red < 1 || red > brojRedova_) return;
    for (int c = 1; c <= kombinacije::kPolja; ++c) prikazi(red_dugme[red][c], vidljiv);
}

template <class Okvir>
void KombinacijeTabla<Okvir>::ReagujeRed(int red, bool reaguje) {
    if (red < 1 || red > brojRedova_) return;
    for (int c = 1; c <= kombinacije::kPolja; ++c) omoguci(red_dugme[red][c], reaguje);
}

template <class Okvir>
void KombinacijeTabla<Okvir>::PrikaziOznake(int red, bool vidljive) {
    if (red < 1 || red > brojRedova_) return;
    for (int c = 1; c <= kombinacije::kPolja; ++c) prikazi(red_image[red][c], vidljive);
}

// The member bodies live in this source file, so a further Okvir needs its own instantiation here
// and a matching extern line in the header.
template class KombinacijeTabla<GameSceneFrame>;
template class KombinacijeTabla<MatchRoomLayer>;
