#include "games/letters/Tvorka_multi.hpp"

#include <cmath>

#include "net/Multiplayer.hpp"
#include "net/NoobHub.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "util/Objekti.hpp"
#include "util/ScenaIgre.hpp"

namespace {

using objekti::napisi;
using objekti::prikazi;

void boja(engine::Object* o, engine::Color c) {
    if (o) o->text().color = c;
}

}  // namespace

Tvorka_multi::Tvorka_multi() {
    naRedu = 1;
    porukaTXT.clear();
}

void Tvorka_multi::Registruj() {
    RegistrujScenuIgre<Tvorka_multi>("Tvorka_multi");
}

void Tvorka_multi::Posalji(const std::string& zaglavlje, const std::string& sadrzaj) {
    PosaljiUSobu(zaglavlje, sadrzaj);
}

tvorka::Slova Tvorka_multi::SlovaRunde() const {
    tvorka::Slova s;
    s.rijec = izabrana_rijec;
    for (std::size_t i = 0; i < s.slovo.size(); ++i) s.slovo[i] = slovo[i];
    return s;
}

void Tvorka_multi::PrimijeniSlova(const tvorka::Slova& s) {
    izabrana_rijec = s.rijec;
    broj_slova = tvorka::BrojSlova(izabrana_rijec);
    for (std::size_t i = 0; i < s.slovo.size(); ++i) slovo[i] = s.slovo[i];
    popunjavanje_tipki();
}

void Tvorka_multi::start() {
    util.KaznaBrisanje();
    Main_menu::SakrijOglas();
    Main_menu::protivnikNapustio = false;
    Main_menu::zahtjevKoriscen = false;
    Main_menu::blokiranjeKoristeno = false;
    Main_menu::multiStartPoslao = false;
    Main_menu::resetovanaStatistika = false;
    Zvuk::Reset();
    naRedu = 1;
    Main_menu::Napustio = false;
    inicijalizacija();
    // Nothing on the board answers until the round has started.
    ZakljucajTablu();
    if (zavrsi_button) zavrsi_button->button().interactable = false;
    UcitajListuJednom();
    mijesanje_rijeci();
    popunjavanje_tipki();
    popunjavanje_slika();
    vrijeme_akt = false;
    vrijeme = kVrijemeRunde;
    rezultat_but[1] = 1;
    // The frame's lobby repeats, the room poll and the presence routine.
    PokreniSobu();
    startRoutine("SacekajPocetak", SacekajPocetak());
}

void Tvorka_multi::inicijalizacija() {
    VeziTablu();
    zavrsi_button = engine::find("Zavrsi_Button");
    if (zavrsi_button) zavrsi_button->button().onClick([this] { dugme_zavrsi(false); });
    vrijeme_text = engine::find("Vrijeme_Text");
    nasa_rijec_text = engine::find("Nasa_rijec");
    suparnik_rijec = engine::find("Suparnik_rijec");
    panel.Vezi();
    pozadina = engine::find("Pozadina");
    igrac1_akt = engine::find("Igrac1_Akt");
    igrac2_akt = engine::find("Igrac2_Akt");
    cekam = engine::find("Cekam");
    JaPogodjen = engine::find("JaPogodjen");
    SuparnikPogodjen = engine::find("SuparnikPogodjen");
    SledecaIgra = engine::find("SledecaIgra");
    buttonGlow[1] = engine::find("ButtonGlow1");
    buttonGlow[2] = engine::find("ButtonGlow2");
    kaznaTxt = engine::find("kaznaTxt");
    kazna1Txt = engine::find("kazna1Txt");
    poenAnim = engine::find("PoenAnim");
    canvas = engine::find("Canvas");
    prijaviRec1 = engine::find("PrijaviRec1");
    prijaviRec2 = engine::find("PrijaviRec2");
    prijaviRec3 = engine::find("PrijaviRec3");
    const std::array<engine::Object*, 3> prijave{prijaviRec1, prijaviRec2, prijaviRec3};
    for (int n = 1; n <= 3; ++n) {
        if (engine::Object* b = prijave[static_cast<std::size_t>(n - 1)]) {
            // n is captured by value, so each button keeps its own number: 1 for the own word, 2
            // for the opponent's, 3 for the computer's.
            b->button().onClick([this, n] { PrijaviPrepoznatuRijecClick(n); });
            b->setActive(false);
        }
    }
    for (engine::Object* o : {SledecaIgra, igrac1_akt, igrac2_akt, cekam, JaPogodjen, SuparnikPogodjen,
                              buttonGlow[1], buttonGlow[2], poenAnim})
        prikazi(o, false);
}

void Tvorka_multi::popunjavanje_slika() {
    panel.Popuni();
}

bool Tvorka_multi::UzmiSlova(const std::string& zaglavlje) {
    while (PrimiPoruku(zaglavlje)) {
        if (const auto s = tvorka::ProcitajSlova(porukaTXT)) {
            PrimijeniSlova(*s);
            return true;
        }
    }
    if (!Main_menu::samostalnaIgra) return false;
    mijesanje_rijeci();
    prikazi(pozadina, false);
    popunjavanje_tipki();
    PrimijeniSlova(SlovaRunde());
    return true;
}

engine::Routine Tvorka_multi::SacekajPocetak() {
    prikazi(igrac1_akt, true);
    if (Multiplayer::igrac.Strana) {
        Posalji(tvorka::ZaglavljeSlova(1), tvorka::TekstSlova(SlovaRunde()));
        Posalji(tvorka::kSinhronizacija, tvorka::kPotvrda);
        co_await CekajProtivnika(0, [this] { return PrimiPoruku(tvorka::kSinhronizacija); });
    } else {
        co_await CekajProtivnika(0, [this] { return UzmiSlova(tvorka::ZaglavljeSlova(1)); });
        co_await CekajProtivnika(0, [this] { return PrimiPoruku(tvorka::kSinhronizacija); });
        Posalji(tvorka::kSinhronizacija, tvorka::kPotvrda);
    }
    prikazi(pozadina, false);
    popunjavanje_slika();
    if (Main_menu::ulogovan && !Main_menu::ulogovanKaoGost)
        startRoutine("PosaljiDataPocetak", baza.PosaljiDataPocetak("m"));
    OtkljucajTablu();
    if (zavrsi_button) zavrsi_button->button().interactable = true;
    PocetakRunde();
}

void Tvorka_multi::PocetakRunde() {
    rundaUIgri_ = true;
    vrijeme = kVrijemeRunde;
    vrijeme_akt = true;
}

void Tvorka_multi::update() {
    if (vrijeme_akt) {
        if (KorakSata(vrijeme_text)) {
            // Stopped before dugme_zavrsi, which starts a new "Timer" routine for the wait on the
            // opponent.
            stopRoutine("Timer");
            prikazi(Izlazak, false);
            dugme_zavrsi(true);
        }
    }
    NazadUMecu();
}

void Tvorka_multi::dugme_zavrsi(bool a) {
    if (!rundaUIgri_) return;
    rundaUIgri_ = false;
    Zvuk::Stop(Zvuk::Svi);
    if (!a) Zvuk::Play(Zvuk::Tipka);
    vrijeme_akt = false;
    startRoutine("Timer", Timer());
    // An empty word is one blank on this phone too, as it travels.
    rezultat_final = tvorka::TekstRijeci(rezultat_final);
    ZakljucajTablu();
    if (zavrsi_button) zavrsi_button->button().interactable = false;
    prikazi(cekam, true);
    Posalji(tvorka::ZaglavljeRijeci(naRedu), rezultat_final);
    startRoutine("KrajPrveIgre", KrajPrveIgre());
}

engine::Routine Tvorka_multi::Timer() {
    return ZatamnjeniSat(vrijeme_text);
}

engine::Routine Tvorka_multi::KrajPrveIgre() {
    const std::string zaglavlje = tvorka::ZaglavljeRijeci(naRedu);
    std::string njegova;
    // The other player may still have what is left of the round's clock.
    for (const double rok = Rok(OstatakSata());;) {
        if (PrimiPoruku(zaglavlje)) {
            njegova = porukaTXT;
            break;
        }
        if (Main_menu::samostalnaIgra) break;
        ProvjeriRok(rok);
        co_await engine::nextFrame();
    }
    stopRoutine("Timer");
    boja(vrijeme_text, engine::kYellow);
    prikazi(cekam, false);
    napisi(suparnik_rijec, njegova);
    napisi(nasa_rijec_text, izabrana_rijec);

    const bool prvi = Multiplayer::igrac.Strana;
    const std::string rijec1 = prvi ? rezultat_final : njegova;
    const std::string rijec2 = prvi ? njegova : rezultat_final;
    Multiplayer::igrac.Rjesenje = rijec1;
    Multiplayer::igrac.Suparnik_Rjesenje = rijec2;
    rezultat_final = rijec1;
    rezultat_final2 = rijec2;

    provjera_rijeci();
    obracun_poena();
    if (naRedu == 1) {
        startRoutine("DrugiKrugStart", DrugiKrugStart());
    } else {
        startRoutine("LoadNextLevel", LoadNextLevel());
    }
}

void Tvorka_multi::provjera_rijeci() {
    // A word counts only when it is in the list and made of this round's tiles, which both phones
    // hold: a word the peer could not have typed scores nothing on either phone.
    tacanOdg = false;
    // The list result is kept apart from the tile test: a listed word that does not fit the tiles
    // scores nothing but is not reported as unknown.
    const bool nasao1 = tvorka::UListi(rezultat_final);
    tacanOdg = nasao1 && OdOvihPlocica(rezultat_final);
    if (!nasao1) startRoutine(PosaljiRijec(tvorka::Mala(rezultat_final)));
    tacanOdg2 = false;
    const bool nasao2 = tvorka::UListi(rezultat_final2);
    tacanOdg2 = nasao2 && OdOvihPlocica(rezultat_final2);
    if (!nasao2) startRoutine(PosaljiRijec(tvorka::Mala(rezultat_final2)));
}
