#include "games/associations/Asocijacije_multi.hpp"

#include "games/associations/Prikaz.hpp"
#include "net/Multiplayer.hpp"
#include "net/Slanje.hpp"
#include "platform/ads/ads.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "util/ScenaIgre.hpp"
#include "util/SifrovaniBroj.hpp"

using namespace asocijacije;

void Asocijacije_multi::Registruj() {
    RegistrujScenuIgre<Asocijacije_multi>("Asocijacije_multi");
}

int Asocijacije_multi::Ja() const {
    return Multiplayer::igrac.Strana ? 1 : 2;
}

void Asocijacije_multi::Posalji(const std::string& zaglavlje, const std::string& sadrzaj) const {
    PosaljiUSobu(zaglavlje, sadrzaj);
}

// The clock is set to a full turn but stays stopped: Pocetak starts it after the exchange of
// "6sinh", so loading and board transfer cost no turn time. UcitajJednom has to come before
// Pocetak, which draws from the bank or checks a received number against its length.
void Asocijacije_multi::start() {
    samostalnaIzabrana = dugmeVecPritisnuto = pritisnuto = IgraJeZavrsena = false;
    Zvuk::Reset();
    Main_menu::Napustio = false;
    Main_menu::uPozadini = false;
    korak = 0;
    naRedu = 1;
    krug = 1;
    PostaviSat(kPotez);
    vrijeme_akt = false;
    inicijalizacija();
    asocijacije::UcitajJednom();
    // The frame's lobby repeats, the room poll and the presence routine.
    PokreniSobu();
    startRoutine(Multiplayer::igrac.Strana ? "PocetakServer" : "PocetakClient", Pocetak());
}

void Asocijacije_multi::inicijalizacija() {
    VeziTablu();
    vrijeme_txt = engine::find("Vrijeme");
    Dalje = engine::find("Button_Dalje");
    if (Dalje) Dalje->button().onClick([this] { daljeClick(); });
    VeziTastaturu("TastaturaPozadina");
    SledecaIgra = engine::find("SledecaIgra");
    prikazi(SledecaIgra, false);
    pozadina = engine::find("Pozadina");
    iskljuci = engine::find("Iskljuci");
    iskljuciSve = engine::find("IskljuciSve");
    cekam = engine::find("Cekam");
    igrac1_akt = engine::find("Igrac1_Akt");
    igrac2_akt = engine::find("Igrac2_Akt");
    panel.Vezi();
    kaznaTxt = engine::find("kaznaTxt");
    kazna1Txt = engine::find("kazna1Txt");
    for (engine::Object* o : {cekam, iskljuci, iskljuciSve, igrac2_akt}) prikazi(o, false);
    prikazi(igrac1_akt, true);
    // Passing is off until the turn routines allow it, which on the own turn is after a clue has
    // been opened.
    if (Dalje) Dalje->button().interactable = false;
    poenAnim = engine::find("PoenAnim");
    prikazi(poenAnim, false);
    canvas = engine::find("PoenPlatno");
}

void Asocijacije_multi::popunjavanje_podataka() {
    panel.Popuni();
}

void Asocijacije_multi::popunjavanjePoena() {
    panel.PopuniPoene();
}

// Points go to the side whose turn it is, whichever phone runs this. A solve must therefore be
// scored before OkreniRed, or the other player would get the points.
void Asocijacije_multi::DodajBodove(int p) {
    Igrac& ig = Multiplayer::igrac;
    if (NaPotezu()) {
        SifrovaniBroj::Dodaj(ig.Poeni, p);
        SifrovaniBroj::Dodaj(ig.poenAsocijacije, p);
    } else {
        SifrovaniBroj::Dodaj(ig.Suparnik_Poeni, p);
        SifrovaniBroj::Dodaj(ig.Suparnik_poenAsocijacije, p);
    }
    popunjavanjePoena();
}

engine::Color Asocijacije_multi::BojaRjesavaca() const {
    return naRedu == 1 ? engine::kRed : Multiplayer::igrac.MojaPlava;
}

void Asocijacije_multi::PostaviSat(float sekunde) {
    vrijeme = sekunde;
}

void Asocijacije_multi::PokreniSat() {
    vrijeme_akt = true;
}

void Asocijacije_multi::update() {
    if (vrijeme_akt) {
        vrijeme -= engine::deltaTime();
        napisi(vrijeme_txt, cijeli(vrijeme));
        // The waiting phone's clock runs silent.
        if (!prikazan(cekam)) {
            if (vrijeme <= 6) Zvuk::Play(Zvuk::Sat);
            if (vrijeme < 1.2f) {
                Zvuk::Play(Zvuk::Zvono);
                Zvuk::Stop(Zvuk::Sat);
            }
        }
        if (vrijeme <= 0) {
            vrijeme_akt = false;
            vrijeme = 0;
            Zvuk::Reset();
            startRoutine("IstekloVrijeme", IstekloVrijeme());
        }
    }
    NazadUMecu();
}

bool Asocijacije_multi::PrimijeniDioTable(int dio, const std::string& sadrzaj) {
    const auto d = ProcitajDioTable(dio, sadrzaj);
    if (!d) return false;
    if (dio == 1) {
        if (d->broj >= static_cast<int>(Main_menu::asocijacije.Length())) {
            engine::logError("associations match: a board beyond this phone's bank dropped: " +
                             std::to_string(d->broj));
            return false;
        }
        broj_asocijacije = d->broj;
        util.SnimiProtivnikovaPitanja(kMemorija, d->broj);
    }
    const int prvi = PrvoPoljeDijela(dio);
    for (std::size_t i = 0; i < d->polja.size(); ++i) polje(prvi + static_cast<int>(i)).Rjesenje(d->polja[i]);
    return true;
}

engine::Routine Asocijacije_multi::PocetakServer() {
    return Pocetak();
}

engine::Routine Asocijacije_multi::PocetakClient() {
    return Pocetak();
}

engine::Routine Asocijacije_multi::Pocetak() {
    popunjavanje_podataka();
    if (Multiplayer::igrac.Strana) {
        biranje_asocijacije();
        for (int dio = 1; dio <= kDijelovaTable; ++dio) {
            DioTable d;
            if (dio == 1) d.broj = broj_asocijacije;
            const int prvi = PrvoPoljeDijela(dio);
            for (int k = prvi; k < prvi + PoljaUDijelu(dio); ++k) d.polja.push_back(polje(k).Rjesenje());
            Posalji(ZaglavljeDijela(dio), TekstDijelaTable(dio, d));
        }
        co_await engine::nextFrame();
        Posalji(kSinhronizacija, kPotvrda);
    } else {
        const double rok = Rok(0);
        for (int dio = 1; dio <= kDijelovaTable; ++dio) {
            const std::string zaglavlje = ZaglavljeDijela(dio);
            bool uzet = false;
            for (;;) {
                while (!uzet && PrimiPoruku(zaglavlje)) uzet = PrimijeniDioTable(dio, porukaTXT);
                if (uzet || Main_menu::samostalnaIgra) break;
                ProvjeriRok(rok);
                co_await engine::nextFrame();
            }
            if (uzet) continue;
            // Alone before the whole board came: a board of this phone's own draw, whole, rather
            // than one with fields left empty.
            biranje_asocijacije();
            util.SnimiProtivnikovaPitanja(kMemorija, broj_asocijacije);
            break;
        }
    }
    co_await CekajProtivnika(0, [this] { return UzmiPotvrdu(kSinhronizacija); });
    if (!Multiplayer::igrac.Strana) Posalji(kSinhronizacija, kPotvrda);
    prikazi(pozadina, false);
    PokreniKrug();
    PostaviSat(kPotez);
    PokreniSat();
}

void Asocijacije_multi::PokreniKrug() {
    const char* ime = Multiplayer::igrac.Strana ? "KrugServer" : "KrugClient";
    // The old turn routine is stopped first, so two of them never take messages from the same
    // inbox.
    stopRoutine(ime);
    startRoutine(ime, Multiplayer::igrac.Strana ? KrugServer() : KrugClient());
}

// Reached from the turn routines on either phone, when the final is solved or korak gets to 3.
// stopAllRoutines must come before the next routine is started, or it would stop that one too.
// Until NoviKrug clears rundaGotova_, Pokriveno stays true and the board takes no taps during the
// reveal.
void Asocijacije_multi::kraj() {
    if (rundaGotova_) return;
    rundaGotova_ = true;
    vrijeme_akt = false;
    SakrijTastaturu();
    if (Dalje) Dalje->button().interactable = false;
    prikazi(igrac1_akt, false);
    prikazi(igrac2_akt, false);
    // Nothing of the interrupted turn goes on after this.
    stopAllRoutines();
    PokreniProvjeru();
    Otkrij(Multiplayer::igrac.SlovaBoja);
    prikazi(cekam, false);
    if (vrijeme_txt) vrijeme_txt->text().color = Zuta();
    if (krug == 1) {
        startRoutine("NoviKrug", NoviKrug());
    } else {
        startRoutine("KrajIgre", KrajIgre());
    }
}

engine::Routine Asocijacije_multi::NoviKrug() {
    // Loaded in the pause between the rounds so that it can be ready when KrajIgre wants to show
    // it.
    platform::ads().loadInterstitial(JedinicaOglasa());
    vrijeme_akt = false;
    prikazi(SledecaIgra, true);
    if (vrijeme_txt) vrijeme_txt->text().color = Zelena();
    for (int s = 6; s >= 0; --s) {
        napisi(vrijeme_txt, std::to_string(s));
        co_await engine::seconds(1);
    }
    if (vrijeme_txt) vrijeme_txt->text().color = Zuta();
    prikazi(SledecaIgra, false);
    prikazi(pozadina, true);
    // The turn state has to be reset before Pocetak runs again, since its PokreniKrug reads naRedu
    // to choose between moving and waiting.
    krug = 2;
    naRedu = 2;
    korak = 0;
    pritisnuto = false;
    dugmeVecPritisnuto = false;
    for (int k = 1; k <= kKonacno; ++k) {
        MojeDugme2& d = polje(k);
        d.Boja(Bijela());
        d.Moguce = false;
        d.Otvoreno(false);
        d.Zavrseno = false;
        d.Aktivno(true);
        d.Text(Natpis(k));
    }
    // A cover left by the round's last turn would hold the whole board in round 2.
    prikazi(iskljuciSve, false);
    AktiviranjeDugmica();
    rundaGotova_ = false;
    startRoutine(Multiplayer::igrac.Strana ? "PocetakServer" : "PocetakClient", Pocetak());
}

// The countdown runs at least four seconds (6 to 3) so the revealed board can be read. From 2 on,
// a loaded ad is shown at once and cuts the wait short; without one the result screen follows
// after seven seconds.
engine::Routine Asocijacije_multi::KrajIgre() {
    IgraJeZavrsena = true;
    cancelInvoke("ReceiveData");
    Slanje::poslatePoruke.clear();
    if (vrijeme_txt) vrijeme_txt->text().color = Zelena();
    for (int s = 6; s >= 3; --s) {
        napisi(vrijeme_txt, std::to_string(s));
        co_await engine::seconds(1);
    }
    auto& oglasi = platform::ads();
    for (int s = 2; s >= 0; --s) {
        napisi(vrijeme_txt, std::to_string(s));
        if (oglasi.interstitialLoaded()) {
            oglasi.showInterstitial();
            engine::loadScene("Rezultat_multi");
            co_return;
        }
        co_await engine::seconds(1);
    }
    if (oglasi.interstitialLoaded()) oglasi.showInterstitial();
    engine::loadScene("Rezultat_multi");
}
