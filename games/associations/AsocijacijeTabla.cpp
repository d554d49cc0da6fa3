#include "games/associations/AsocijacijeTabla.hpp"

#include "games/associations/TolerantnaProvjera.hpp"
#include "platform/config/config.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"

namespace asocijacije {

// Position n belongs to the object Tipka_n, so the order must match the scene. Entries are strings
// because letters such as Đ take several bytes in UTF-8; the last three are commands.
const std::array<const char*, kTipki + 1> kTipke = {
    "",  "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "A", "S", "D", "F", "G",     "H",     "J",
    "K", "L", "Đ", "Z", "X", "C", "V", "B", "N", "M", "Š", "Č", "Ć", "Ž", " ", "brisi", "enter", "exit"};

std::string JedinicaOglasa() {
    return platform::config().getString("interstitialUnit", "kviz-interstitial");
}

engine::Color Bijela() {
    return engine::kWhite;
}

engine::Color Zuta() {
    return engine::kYellow;
}

engine::Color Zelena() {
    return engine::kGreen;
}

}  // namespace asocijacije

namespace {

using namespace asocijacije;

struct Mjesto {
    float x, y;
};

// Where the points label of a solve appears, on the points canvas.
Mjesto MjestoOznake(int k) {
    switch (k) {
        case 5:
            return {-40, 8};
        case 10:
            return {170, 8};
        case 15:
            return {-40, -111};
        case 20:
            return {170, -111};
        default:
            return {103, -48};
    }
}

}  // namespace

template <class Okvir, class Dugme>
void AsocijacijeTabla<Okvir, Dugme>::biranje_asocijacije() {
    // A board drawn earlier in this game (round 1 of a match) never comes again in it.
    broj_asocijacije = asocijacije::IzvuciBroj(this->util, KapacitetMemorije(), broj_asocijacije);
    PostaviPolja(Rasporedi(PoljaReda(broj_asocijacije)));
}

template <class Okvir, class Dugme>
void AsocijacijeTabla<Okvir, Dugme>::PostaviPolja(const asocijacije::Polja& polja) {
    for (int k = 1; k <= kKonacno; ++k) polje(k).Rjesenje(polja[static_cast<std::size_t>(k)]);
}

template <class Okvir, class Dugme>
void AsocijacijeTabla<Okvir, Dugme>::VeziTablu() {
    for (int k = 1; k <= kKonacno; ++k) {
        polje(k).Init("Button_" + std::to_string(k));
        polje(k).Aktivno(true);
        engine::Object* b = engine::find("Button_" + std::to_string(k));
        if (!b) continue;
        if (JeTrag(k)) {
            b->button().onClick([this, k] { dugme_click(k); });
        } else if (k == kKonacno) {
            b->button().onClick([this] { dugme_konacno_click(); });
        } else {
            b->button().onClick([this, k] { dugme_rezultat_click(k); });
        }
    }
    // The board starts with just the clues pressable, since no solution may be guessed yet.
    for (int k : kKolone) polje(k).Aktivno(false);
    polje(kKonacno).Aktivno(false);
}

template <class Okvir, class Dugme>
void AsocijacijeTabla<Okvir, Dugme>::VeziTastaturu(const std::string& panel) {
    for (int n = 1; n <= kTipki; ++n) {
        tipka[static_cast<std::size_t>(n)] = engine::find("Tipka_" + std::to_string(n));
        if (engine::Object* t = tipka[static_cast<std::size_t>(n)]) {
            const std::string tekst = kTipke[static_cast<std::size_t>(n)];
            t->button().onClick([this, tekst] { tastatura_click(tekst); });
        }
    }
    tastatura_pozadina = engine::find(panel);
    SakrijTastaturu();
}

template <class Okvir, class Dugme>
void AsocijacijeTabla<Okvir, Dugme>::SakrijTastaturu() {
    if (tastatura_pozadina) tastatura_pozadina->setActive(false);
}

// The panel's active flag is the record of the keyboard being open. Without a panel this is false,
// and tastatura_click ignores every key.
template <class Okvir, class Dugme>
bool AsocijacijeTabla<Okvir, Dugme>::TastaturaPrikazana() const {
    return tastatura_pozadina && tastatura_pozadina->activeSelf();
}

template <class Okvir, class Dugme>
void AsocijacijeTabla<Okvir, Dugme>::dugme_rezultat_click(int k) {
    if (!JeRjesenje(k) || Pokriveno()) return;
    Zvuk::Play(Zvuk::Tipka);
    PrijeTastature();
    tastatura(k);
}

template <class Okvir, class Dugme>
void AsocijacijeTabla<Okvir, Dugme>::tastatura(int k) {
    // A field left half-typed for another one gets its caption back.
    if (TastaturaPrikazana() && izabran != k && JeRjesenje(izabran)) VratiNatpis(izabran);
    TastaturaOtvorena();
    if (tastatura_pozadina) tastatura_pozadina->setActive(true);
    izabran_txt.clear();
    polje(k).Boja(Zuta());
    polje(k).Text("");
    // Set after the check at the top, which needs the previously chosen field to restore its
    // caption.
    izabran = k;
}

template <class Okvir, class Dugme>
void AsocijacijeTabla<Okvir, Dugme>::tastatura_click(const std::string& key) {
    if (!TastaturaPrikazana() || !JeRjesenje(izabran) || Pokriveno()) return;
    Zvuk::Play(Zvuk::Tipka);
    if (key == "brisi") {
        izabran_txt = BezZadnjeg(izabran_txt);
        polje(izabran).Text(izabran_txt);
    } else if (key == "enter") {
        Potvrdi();
    } else if (key == "exit") {
        VratiNatpis(izabran);
        izabran_txt.clear();
        Odustao();
        SakrijTastaturu();
    } else {
        if (BrojZnakova(izabran_txt) > kNajviseZnakova - 1) return;
        izabran_txt += key;
        polje(izabran).Text(izabran_txt);
    }
}

// Finished fields are skipped so that a shown solution is not overwritten by its caption.
template <class Okvir, class Dugme>
void AsocijacijeTabla<Okvir, Dugme>::VratiNatpis(int k) {
    if (!JeRjesenje(k) || polje(k).Zavrseno) return;
    polje(k).Boja(Bijela());
    polje(k).Text(Natpis(k));
}

// A hit shows the first accepted answer, whatever variant was typed. After a miss, Osvjezi(false)
// locks the solutions again unless all the clues are open.
template <class Okvir, class Dugme>
void AsocijacijeTabla<Okvir, Dugme>::provjera(int k) {
    SakrijTastaturu();
    if (!JeRjesenje(k)) return;
    if (Prihvacen(izabran_txt, polje(k).Rjesenje())) {
        Tacno();
        pogodak_funkc(k, PrviOdgovor(polje(k).Rjesenje()));
        return;
    }
    VratiNatpis(k);
    Netacno();
    Osvjezi(false);
}

template <class Okvir, class Dugme>
void AsocijacijeTabla<Okvir, Dugme>::pogodak_funkc(int k, const std::string& tekst) {
    // A done field is never solved, nor scored, twice.
    if (!JeRjesenje(k) || polje(k).Zavrseno) return;
    if (k == kKonacno) {
        polje(k).Text(tekst);
        polje(k).Zavrseno = true;
        poeni_racunanje(k);
        kraj();
        return;
    }
    // Must come before the loop, because the score counts clues still closed and the loop opens
    // them.
    poeni_racunanje(k);
    const engine::Color boja = BojaRjesavaca();
    for (int f = k - 4; f <= k; ++f) {
        Dugme& d = polje(f);
        d.TextBoja(Bijela());
        d.Boja(boja);
        d.Text(d.Rjesenje());
        d.Otvoreno(true);
        d.Aktivno(false);
        d.Zavrseno = true;
    }
    // The loop put the full answer list into the solution field; this replaces it with the single
    // form to show.
    polje(k).Text(tekst);
    // Set before Osvjezi, which activates the final only if this flag is already true.
    polje(kKonacno).Moguce = true;
    Osvjezi(true);
    KolonaRijesena();
}

// A column is scored by its own closed clues: solving field 10 with 6 and 7 open gives uKoloni =
// 2. The final is scored by closed clues on the whole board and unsolved columns: with column A
// solved and nothing else open, that is 12 and 3.
template <class Okvir, class Dugme>
void AsocijacijeTabla<Okvir, Dugme>::poeni_racunanje(int k) {
    int uKoloni = 0, naTabli = 0, nerijesenih = 0;
    for (int f = 1; f <= 19; ++f) {
        if (!JeTrag(f) || polje(f).Otvoreno()) continue;
        ++naTabli;
        if (k != kKonacno && f >= k - 4 && f < k) ++uKoloni;
    }
    for (int r : kKolone)
        if (!polje(r).Zavrseno) ++nerijesenih;
    const int p = k == kKonacno ? BodoviKonacnog(naTabli, nerijesenih) : BodoviKolone(uKoloni);
    const Mjesto m = MjestoOznake(k);
    this->util.AnimacijaPoena(p, poenAnim, canvas, m.x, m.y, OznakaBoje());
    DodajBodove(p);
}

template <class Okvir, class Dugme>
void AsocijacijeTabla<Okvir, Dugme>::aktiviraj_rezultate() {
    for (int r : kKolone)
        if (polje(r).Moguce && !polje(r).Zavrseno) polje(r).Aktivno(true);
    if (polje(kKonacno).Moguce) polje(kKonacno).Aktivno(true);
}

template <class Okvir, class Dugme>
bool AsocijacijeTabla<Okvir, Dugme>::ProvjeraPopunjenosti() const {
    for (int f = 1; f <= 19; ++f)
        if (JeTrag(f) && !polje(f).Otvoreno()) return false;
    return true;
}

template <class Okvir, class Dugme>
void AsocijacijeTabla<Okvir, Dugme>::OtvoriPolje(int k) {
    if (!JeTrag(k)) return;
    polje(k).Otvoreno(true);
    polje(k).Text(polje(k).Rjesenje());
    polje(k).Aktivno(false);
}

// Field 10 becomes guessable once one of 6 to 9 is open. The flag is only set here, never cleared.
template <class Okvir, class Dugme>
void AsocijacijeTabla<Okvir, Dugme>::PostaviMoguce() {
    for (int r : kKolone) {
        for (int f = r - 4; f < r; ++f)
            if (polje(f).Otvoreno()) polje(r).Moguce = true;
    }
}

// 0 means that no clue is closed; OtvoriPolje ignores that value.
template <class Okvir, class Dugme>
int AsocijacijeTabla<Okvir, Dugme>::PrviZatvoreni() const {
    for (int f = 1; f <= 19; ++f)
        if (JeTrag(f) && !polje(f).Otvoreno()) return f;
    return 0;
}

// Unopened fields are switched on first and the solutions then off, so the order matters. After a
// hit, solutions marked Moguce come back. After a miss they stay off until another clue is opened,
// except on a fully opened board, where no clue is left and play would stall: there the unsolved
// columns return, and the final too if a column is solved.
template <class Okvir, class Dugme>
void AsocijacijeTabla<Okvir, Dugme>::Osvjezi(bool tacno) {
    for (int f = 1; f <= 20; ++f)
        if (!polje(f).Otvoreno()) polje(f).Aktivno(true);
    for (int r : kKolone) polje(r).Aktivno(false);
    polje(kKonacno).Aktivno(false);
    if (tacno) {
        aktiviraj_rezultate();
        return;
    }
    if (!ProvjeraPopunjenosti()) return;
    bool rijesenaKolona = false;
    for (int r : kKolone) {
        if (polje(r).Zavrseno) {
            rijesenaKolona = true;
        } else {
            polje(r).Aktivno(true);
        }
    }
    if (rijesenaKolona) polje(kKonacno).Aktivno(true);
}

// Changes the display alone: Otvoreno and Zavrseno keep their values, so the player's progress can
// still be read. Solved fields keep their text but turn green too.
template <class Okvir, class Dugme>
void AsocijacijeTabla<Okvir, Dugme>::Otkrij(engine::Color slova) {
    for (int k = 1; k <= kKonacno; ++k) {
        Dugme& d = polje(k);
        d.TextBoja(slova);
        d.Aktivno(false);
        d.Boja(Zelena());
        if (JeTrag(k)) {
            d.Text(d.Rjesenje());
        } else if (!d.Zavrseno) {
            d.Text(PrviOdgovor(d.Rjesenje()));
        }
    }
}

// The member templates are defined in this source file, so another scene and button pair needs its
// own line here or it fails to link.
template class AsocijacijeTabla<GameSceneFrame, MojeDugme>;
template class AsocijacijeTabla<MatchRoomLayer, MojeDugme2>;
