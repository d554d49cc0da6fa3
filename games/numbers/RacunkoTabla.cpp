#include "games/numbers/RacunkoTabla.hpp"

#include <algorithm>

#include "platform/engine/object.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "util/Objekti.hpp"

namespace racunko {

Zadatak Izvuci() {
    return Izvuci(engine::randomRange);
}

}  // namespace racunko

namespace {

using objekti::omoguci;

bool JeOtvaranjeIliZnak(const std::string& t) {
    return t == "(" || t == "+" || t == "-" || t == "*" || t == "/";
}

}  // namespace

template <class Okvir>
void RacunkoTabla<Okvir>::VeziTablu() {
    for (int n = 1; n <= racunko::kBrojeva; ++n) {
        const std::string b = std::to_string(n);
        dugme[n] = engine::find("Broj" + b + "_Button");
        dugme_txt[n] = engine::find("Broj" + b + "_Text");
        if (dugme[n]) dugme[n]->button().onClick([this, n] { dugme_click_brojevi(n); });
    }
    const auto vezi = [](const char* ime, auto fn) {
        engine::Object* o = engine::find(ime);
        if (o) o->button().onClick(std::move(fn));
        return o;
    };
    otvorena_button = vezi("Otvorena_Button", [this] { dugme_click_zagrade("("); });
    zatvorena_button = vezi("Zatvorena_Button", [this] { dugme_click_zagrade(")"); });
    plus_button = vezi("Plus_Button", [this] { dugme_click_operatori("+"); });
    minus_button = vezi("Minus_Button", [this] { dugme_click_operatori("-"); });
    mnozenje_button = vezi("Mnozenje_Button", [this] { dugme_click_operatori("*"); });
    dijeljenje_button = vezi("Dijeljenje_Button", [this] { dugme_click_operatori("/"); });
    brisi_button = vezi("Brisi_Button", [this] { dugme_brisi(); });
    izracunaj_button = vezi("Izracunaj_Button", [this] { dugme_izracunaj(false); });
    broj_text = engine::find("Broj");
    rjesenje_text = engine::find("Rjesenje");
}

template <class Okvir>
void RacunkoTabla<Okvir>::OmoguciTablu(bool da) {
    for (int n = 1; n <= racunko::kBrojeva; ++n) omoguci(dugme[n], da);
    for (engine::Object* o : {izracunaj_button, brisi_button, otvorena_button, zatvorena_button, plus_button,
                              minus_button, mnozenje_button, dijeljenje_button})
        omoguci(o, da);
}

template <class Okvir>
void RacunkoTabla<Okvir>::IsprazniTablu() {
    rjesenje_poz = 0;
    // Old token texts may stay in rjesenje, as the methods here read none past rjesenje_poz.
    // Number buttons switched off by the old expression stay off until OmoguciTablu(true).
    rjesenje_but.fill(0);
    rjesenje_izraz.clear();
    if (rjesenje_text) rjesenje_text->text().set("");
    OcekujOperand();
}

template <class Okvir>
racunko::Zadatak RacunkoTabla<Okvir>::TrenutniZadatak() const {
    racunko::Zadatak z;
    z.broj = broj;
    z.brojevi = {0, broj1, broj2, broj3, broj4, broj5, broj6};
    return z;
}

template <class Okvir>
void RacunkoTabla<Okvir>::PostaviZadatak(const racunko::Zadatak& z) {
    broj = z.broj;
    broj1 = z.brojevi[1];
    broj2 = z.brojevi[2];
    broj3 = z.brojevi[3];
    broj4 = z.brojevi[4];
    broj5 = z.brojevi[5];
    broj6 = z.brojevi[6];
    if (broj_text) broj_text->text().set(std::to_string(broj));
}

template <class Okvir>
void RacunkoTabla<Okvir>::PopuniBrojeve() {
    const auto z = TrenutniZadatak();
    for (int n = 1; n <= racunko::kBrojeva; ++n)
        if (dugme_txt[n]) dugme_txt[n]->text().set(std::to_string(z.brojevi[static_cast<std::size_t>(n)]));
}

template <class Okvir>
void RacunkoTabla<Okvir>::biranje_brojeva() {
    PostaviZadatak(racunko::Izvuci());
}

template <class Okvir>
void RacunkoTabla<Okvir>::OcekujOperand() {
    moze_broj = true;
    moze_znak = false;
    moze_zagrada_otv = true;
    moze_zagrada_zat = false;
}

template <class Okvir>
void RacunkoTabla<Okvir>::OcekujOperator() {
    moze_broj = false;
    moze_znak = true;
    moze_zagrada_otv = false;
    moze_zagrada_zat = true;
}

template <class Okvir>
void RacunkoTabla<Okvir>::Dodaj(const std::string& token) {
    // Callers check the capacity first: with 99 tokens in the list the increment would give index
    // 100, past the array's last slot, 99.
    ++rjesenje_poz;
    rjesenje[static_cast<std::size_t>(rjesenje_poz)] = token;
}

template <class Okvir>
void RacunkoTabla<Okvir>::dugme_click_brojevi(int a) {
    Zvuk::Play(Zvuk::Tipka);
    if (!moze_broj || a < 1 || a > racunko::kBrojeva || rjesenje_poz >= racunko::kNajviseTokena) return;
    // A number already in the expression stays out until it is undone, also for a click in code.
    if (dugme[a] && !dugme[a]->button().interactable) return;
    Dodaj(dugme_txt[a] ? dugme_txt[a]->text().str() : std::string());
    rjesenje_but[static_cast<std::size_t>(rjesenje_poz)] = a;
    omoguci(dugme[a], false);
    prikazi_rjesenje();
    OcekujOperator();
}

template <class Okvir>
void RacunkoTabla<Okvir>::dugme_click_operatori(const std::string& a) {
    Zvuk::Play(Zvuk::Tipka);
    if (!moze_znak || rjesenje_poz >= racunko::kNajviseTokena) return;
    if (a != "+" && a != "-" && a != "*" && a != "/") return;
    Dodaj(a);
    prikazi_rjesenje();
    OcekujOperand();
}

template <class Okvir>
void RacunkoTabla<Okvir>::dugme_click_zagrade(const std::string& a) {
    Zvuk::Play(Zvuk::Tipka);
    // Runs of "(" and of ")" alike stop at the list's capacity.
    if (rjesenje_poz >= racunko::kNajviseTokena) return;
    if (a == "(" && moze_zagrada_otv) {
        Dodaj(a);
        prikazi_rjesenje();
        OcekujOperand();
    } else if (a == ")" && moze_zagrada_zat) {
        Dodaj(a);
        prikazi_rjesenje();
        OcekujOperator();
    }
}

template <class Okvir>
void RacunkoTabla<Okvir>::dugme_brisi() {
    Zvuk::Play(Zvuk::Tipka);
    rjesenje[0] = "(";
    const int n = rjesenje_poz;
    rjesenje_poz = std::max(0, n - 1);
    const std::size_t mjesto = static_cast<std::size_t>(n == 0 ? 1 : n);
    const int vrati = rjesenje_but[mjesto];
    if (vrati >= 1 && vrati <= racunko::kBrojeva) {
        omoguci(dugme[vrati], true);
        rjesenje_but[mjesto] = 0;
    }
    if (JeOtvaranjeIliZnak(rjesenje[static_cast<std::size_t>(rjesenje_poz)])) {
        OcekujOperand();
    } else {
        OcekujOperator();
    }
    prikazi_rjesenje();
}

template <class Okvir>
void RacunkoTabla<Okvir>::prikazi_rjesenje() {
    rjesenje_izraz.clear();
    for (int k = 1; k <= rjesenje_poz; ++k) rjesenje_izraz += rjesenje[static_cast<std::size_t>(k)];
    if (rjesenje_text) rjesenje_text->text().set(rjesenje_izraz);
}

// The member bodies are visible only in this translation unit, so another frame type needs its own
// instantiation here to link.
template class RacunkoTabla<GameSceneFrame>;
template class RacunkoTabla<MatchRoomLayer>;
