#include "social/Tabela.hpp"

#include <algorithm>
#include <cctype>

#include "net/Pomocnici.hpp"
#include "net/Poruka.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Baza.hpp"
#include "services/WebGet.hpp"
#include "services/Zvuk.hpp"
#include "social/DrustveneAdrese.hpp"
#include "social/FormaPomoc.hpp"
#include "social/RedKorisnika.hpp"
#include "social/ScenaDrustva.hpp"
#include "state/Main_menu.hpp"
#include "util/Tekst.hpp"

namespace {}  // namespace

void Tabela::Registruj() {
    scena_drustva::Registruj<Tabela>("Tabela");
}

void Tabela::start() {
    Main_menu::SakrijOglas();
    brojac = 0;
    auto nadji = [](const std::string& ime) { return engine::find(ime); };
    btnIzadji = nadji("btnIzadji");
    btn1Igrac = nadji("btn1Igrac");
    btn2Igraca = nadji("btn2Igraca");
    btnLijevo = nadji("btnLijevo");
    btnDesno = nadji("btnDesno");
    btnJa = nadji("btnJa");
    auto vezi = [](engine::Object* b, std::function<void()> f) {
        if (b) b->button().onClick(std::move(f));
    };
    vezi(btnIzadji, [] { engine::loadScene("Pocetni_meni"); });
    vezi(btn1Igrac, [this] { Rezultati1Igrac(); });
    vezi(btn2Igraca, [this] { Rezultati2Igraca(); });
    vezi(btnJa, [this] { DugmeJa(); });
    vezi(btnLijevo, [this] { DugmeLijevo(); });
    vezi(btnDesno, [this] { DugmeDesno(); });
    for (int p = 1; p <= 4; ++p) {
        btnPeriod[static_cast<std::size_t>(p - 1)] = nadji(kPeriodi[p - 1]);
        // p is captured by value, so each button keeps its own period from 1 to 4.
        vezi(btnPeriod[static_cast<std::size_t>(p - 1)], [this, p] {
            ZvukTipka();
            SetPeriod(p);
        });
    }
    forma::Interaktivno(btnLijevo, false);
    forma::Interaktivno(btnDesno, false);
    // The text arrays are 1-based with slot 0 unused, while slika is 0-based, hence k - 1.
    for (int k = 1; k <= kNaStrani; ++k) {
        const std::string n = std::to_string(k);
        txtRBroj[k] = nadji("txtRBroj" + n);
        txtIme[k] = nadji("txtIme" + n);
        txtPoeni[k] = nadji("txtPoeni" + n);
        slika[k - 1] = nadji("Slika" + n);
    }
    txtMojRezultat = nadji("MojRezultat");
    txtNajboljiRezultat = nadji("txtNajbolji");
    skidamPodatke = nadji("SkidamPodatke");
    // The layout's own sprite is remembered as the placeholder that PopuniTabelu puts back before
    // each page.
    if (slika[0] && slika[0]->hasImage()) pocetnaSlika = slika[0]->image().sprite;
    forma::Prikazi(txtNajboljiRezultat, false);
    forma::Prikazi(btnJa, false);
    // Comes last because it switches buttons and starts the load, which need the objects bound
    // above.
    KojaTabela();
}

void Tabela::update() {
    if (engine::backKeyHeld() && !izlazim_) {
        izlazim_ = true;
        engine::loadScene("Pocetni_meni");
    }
}

void Tabela::ZvukTipka() {
    Zvuk::Play(Zvuk::Tipka);
}

void Tabela::Rezultati1Igrac() {
    ++brojac;
    ZvukTipka();
    Main_menu::kojaTabela = "single";
    KojaTabela();
}

void Tabela::Rezultati2Igraca() {
    ++brojac;
    ZvukTipka();
    Main_menu::kojaTabela = "MP";
    KojaTabela();
}

void Tabela::SetPeriod(int period) {
    ++brojac;
    kojiPeriod = period;
    KojiPeriod();
}

void Tabela::KojaTabela() {
    // Any value other than "single" selects the match board.
    const bool single = Main_menu::kojaTabela == "single";
    forma::Interaktivno(btn1Igrac, !single);
    forma::Interaktivno(btn2Igraca, single);
    tabTabela = single ? "s" : "m";
    KojiPeriod();
}

void Tabela::KojiPeriod() {
    // Empties the old rows so that a shorter reply leaves none behind. tabelaSlika is left alone:
    // PopuniTabelu reads it only for a row with an id, and Procitaj writes both together.
    for (int i = 1; i <= kRedova; ++i) {
        tabelaRB[i].clear();
        tabelaID[i].clear();
        tabelaIme[i].clear();
        tabelaPoeni[i].clear();
    }
    static const char* const slova[] = {"d", "s", "m", "u"};
    // Period 2 gives "s", which with the match board makes the cache key "ms". A period outside 1
    // to 4 keeps the previous letter.
    if (kojiPeriod >= 1 && kojiPeriod <= 4) tabPeriod = slova[kojiPeriod - 1];
    // The chosen period's button is off, as the chosen board's is.
    for (int p = 1; p <= 4; ++p)
        forma::Interaktivno(btnPeriod[static_cast<std::size_t>(p - 1)], p != kojiPeriod);
    startRoutine(SkiniTabelu(++izbor_));
}

engine::Routine Tabela::SkiniTabelu(int izbor) {
    // Kept as a local because tabTabela and tabPeriod may already belong to a later choice when
    // the routine resumes after the wait.
    const std::string kljuc = tabTabela + tabPeriod;
    const float sada = static_cast<float>(engine::realtimeSinceStartup());
    std::string odgovor;
    const float zadnje = Main_menu::vrijemeTabela.count(kljuc) ? Main_menu::vrijemeTabela[kljuc] : -75.f;
    // -75 marks a board that was never fetched. A reply stored at 100 s is used again at 159 s and
    // fetched anew from 160 s on.
    if (zadnje != -75.f && sada - zadnje < kTrajanjeKesa) {
        odgovor = Main_menu::dataTabela[kljuc];
    } else {
        forma::Prikazi(skidamPodatke, true);
        auto r = WebGet(DrustveneAdrese::Trenutne().Tabela(tabTabela, tabPeriod));
        co_await engine::untilDone(r);
        const std::string greska = r->greska(), tekst = r->tekst();
        // Compared after the wait, since izbor_ may have been raised meanwhile.
        const bool najnoviji = izbor == izbor_;
        // A failed reply is not cached, so the next choice of this board asks again. Only the
        // latest choice may hide the loading notice, as a newer request may still need it.
        if (Baza::Neuspjeh(greska, tekst)) {
            if (najnoviji) forma::Prikazi(skidamPodatke, false);
            co_return;
        }
        Main_menu::vrijemeTabela[kljuc] = static_cast<float>(engine::realtimeSinceStartup());
        Main_menu::dataTabela[kljuc] = tekst;
        // A later choice owns the board now; this reply only fills the cache.
        if (!najnoviji) co_return;
        odgovor = tekst;
    }
    Procitaj(odgovor);
    forma::Prikazi(skidamPodatke, false);
    // Procitaj leaves 105 when the player is not in the list, and rows 101 to 109 are treated
    // alike: no jump button, and the best result instead for a logged-in player.
    if (jaPozicija > 100) {
        forma::Prikazi(btnJa, false);
        if (Main_menu::ulogovan) forma::Prikazi(txtNajboljiRezultat, true);
    } else {
        forma::Prikazi(btnJa, true);
        forma::Prikazi(txtNajboljiRezultat, false);
    }
    PopuniTabelu(1);
}

// The own result line is one short line of words and numbers, as the backend writes it; anything
// else (a proxy's error page, a stray reply) leaves the line empty.
bool Tabela::RedakRezultata(std::string_view tekst) {
    if (tekst.size() > 96) return false;
    for (const unsigned char c : tekst) {
        const bool slovo = c >= 0x80 || std::isalnum(c) != 0;  // bytes of a UTF-8 letter included
        if (!slovo && c != ' ' && c != '.' && c != ',' && c != ':' && c != '-') return false;
    }
    return true;
}

void Tabela::Procitaj(const std::string& odgovor) {
    tabelaPozicija = 0;
    jaPozicija = 105;
    const auto dijelovi = tekst::Podijeli(odgovor, '#');
    if (txtMojRezultat) txtMojRezultat->text().set(RedakRezultata(dijelovi[0]) ? dijelovi[0] : std::string());
    const int broj = dijelovi.size() > 1 ? poruka::Broj(dijelovi[1]).value_or(0) : 0;
    // No more rows than the arrays hold and the reply carries.
    tabelaDuzina = std::clamp(broj, 0, std::min(kRedova, static_cast<int>(dijelovi.size()) - 2));
    for (int i = 1; i <= tabelaDuzina; ++i) {
        tabelaRB[i] = std::to_string(i) + ".";
        const auto polja = tekst::Podijeli(dijelovi[static_cast<std::size_t>(i) + 1], '|');
        if (polja.size() < 4) continue;
        tabelaID[i] = polja[0];
        tabelaIme[i] = polja[1];
        tabelaPoeni[i] = polja[2];
        tabelaSlika[i] = polja[3];
        if (!polja[0].empty() && polja[0] == Main_menu::igrac_ID) jaPozicija = i;
    }
}

void Tabela::PopuniTabelu(int prvi) {
    for (engine::Object* s : slika) {
        if (!s) continue;
        s->setActive(false);
        s->image().sprite = pocetnaSlika;
        s->image().picture = nullptr;
    }
    for (int k = 1; k <= kNaStrani; ++k) {
        const int r = prvi + k - 1;
        const bool uRasponu = r >= 1 && r <= kRedova;
        const std::string& id = uRasponu ? tabelaID[static_cast<std::size_t>(r)] : std::string();
        const bool ja = !id.empty() && id == Main_menu::igrac_ID;
        auto napisi = [&](engine::Object* o, const std::string& t) {
            if (!o) return;
            o->text().set(t);
            o->text().color = ja ? engine::kYellow : engine::kWhite;
        };
        const auto i = static_cast<std::size_t>(uRasponu ? r : 0);
        napisi(txtRBroj[k], uRasponu ? tabelaRB[i] : std::string());
        napisi(txtIme[k], uRasponu ? tabelaIme[i] : std::string());
        napisi(txtPoeni[k], uRasponu ? tabelaPoeni[i] : std::string());
        engine::Object* s = slika[static_cast<std::size_t>(k - 1)];
        if (!s || id.empty()) continue;
        s->setActive(true);
        if (pomocnici::DugiID(id)) {
            const int mjesto = k - 1, stamp = brojac;
            auto ziv = engine::refTo(this);
            pomocnici::SlikaSaMreze(id, [ziv, mjesto, stamp](const Slika& sl) {
                if (ziv) ziv->SkiniFBSliku(sl, mjesto, stamp);
            });
        } else if (const auto broj = red_korisnika::BrojAvatara(tabelaSlika[i])) {
            pomocnici::Avatar(*broj).PrikaziNa(s->image());
        }
    }
    forma::Interaktivno(btnDesno, tabelaDuzina >= prvi + kNaStrani);
    forma::Interaktivno(btnLijevo, prvi - kNaStrani >= 0);
}

void Tabela::SkiniFBSliku(const Slika& s, int mjesto, int stamp) {
    // Any page, board or period change since the request raised brojac, and the picture would land
    // beside another player.
    if (stamp != brojac || mjesto < 0 || mjesto >= kNaStrani) return;
    if (engine::Object* o = slika[static_cast<std::size_t>(mjesto)]) s.PrikaziNa(o->image());
}

void Tabela::DugmeJa() {
    ++brojac;
    ZvukTipka();
    const int j = jaPozicija;
    // Turns a 1-based row into a 0-based page: row 12 gives page 2, starting at row 11. Multiples
    // of five belong to the page before, so row 10 gives page 1, starting at row 6.
    tabelaPozicija = j / kNaStrani - (j % kNaStrani == 0 ? 1 : 0);
    PopuniTabelu(tabelaPozicija * kNaStrani + 1);
}

void Tabela::DugmeLijevo() {
    ++brojac;
    ZvukTipka();
    const int p = tabelaPozicija;
    tabelaPozicija = p - 1;
    // First row of page p - 1: from page 2 this is 5 * 2 - 4 = 6.
    PopuniTabelu(kNaStrani * p - 4);
}

void Tabela::DugmeDesno() {
    ++brojac;
    ZvukTipka();
    const int p = tabelaPozicija;
    tabelaPozicija = p + 1;
    // First row of page p + 1: from page 1 this is 5 * 1 + 6 = 11.
    PopuniTabelu(kNaStrani * p + 6);
}

void Tabela::onPause(bool paused) {
    scena_drustva::LobiUPauzi(paused);
}
