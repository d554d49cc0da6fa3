#include "social/Logovanje_Kreiraj.hpp"

#include "platform/device/device_id.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/settings/settings_store.hpp"
#include "services/Baza.hpp"
#include "services/WebGet.hpp"
#include "social/Boje.hpp"
#include "social/FormaPomoc.hpp"
#include "social/PorukaDijalog.hpp"
#include "state/Main_menu.hpp"
#include "util/Znakovi.hpp"

namespace {
const char* const kGreskaBaze = "Greška u komunikaciji sa bazom!";
}

void Logovanje_Kreiraj::awake() {
    engine::Object* o = gameObject();
    tastatura = engine::find("Tast");
    korisnikTxt = o->findChild("KreirajKorisnikTxt");
    sifra1Txt = o->findChild("KreirajSifra1Txt");
    sifra2Txt = o->findChild("KreirajSifra2Txt");
    btnKreiraj = o->findChild("KreirajNalog");
    btnKorisnik = o->findChild("KreirajKorisnik");
    btnSifra1 = o->findChild("KreirajSifra1");
    btnSifra2 = o->findChild("KreirajSifra2");
    objKreiraj = o;
    objAvatar = engine::find("LogovanjeAvatar");
    btnKreirajTxt = o->findChild("KreirajNalogTxt");
    btnIzadjiTxt = o->findChild("KreirajIzadjiTxt");
    korisnikPodlogaTxt = o->findChild("KreirajKorisnikPodloga");
    sifra1PodlogaTxt = o->findChild("KreirajSifra1Podloga");
    sifra2PodlogaTxt = o->findChild("KreirajSifra2Podloga");
    porukaDijalog = o->findChild("PorukaKreiraj");

    if (btnKorisnik) btnKorisnik->button().onClick([this] { KorisnikClick(); });
    if (btnSifra1) btnSifra1->button().onClick([this] { Sifra1Click(); });
    if (btnSifra2) btnSifra2->button().onClick([this] { Sifra2Click(); });
    if (btnKreiraj) btnKreiraj->button().onClick([this] { KreirajNalog(); });
    if (engine::Object* b = o->findChild("KreirajIzadji")) b->button().onClick([this] { Izadji(); });
}

void Logovanje_Kreiraj::onEnable() {
    zahtjevUToku_ = false;
    // Off until the first check, 0.2 s later, has looked at the fields.
    forma::Interaktivno(btnKreiraj, false);
    Tast = tastatura ? tastatura->getBehaviour<::Tast>() : nullptr;
    MainMenu = forma::Hub();
    invokeRepeating("ProvjeraBtnKreiraj", 0.2, 0.2, [this] { ProvjeraBtnKreiraj(); });
    Main_menu::SakrijOglas();
}

void Logovanje_Kreiraj::onDisable() {
    // Hiding the panel ends its routines, so no reply of a pending request is acted on.
    zahtjevUToku_ = false;
    cancelInvoke("ProvjeraBtnKreiraj");
    forma::Prikazi(tastatura, false);
}

void Logovanje_Kreiraj::Boje(engine::Object* aktivno) {
    for (engine::Object* b : {btnKorisnik, btnSifra1, btnSifra2}) forma::BojaDugmeta(b, b == aktivno);
}

void Logovanje_Kreiraj::KorisnikClick() {
    if (Tast) Tast->Tastatura(korisnikTxt, korisnik, 2, 12, false, true, provjera());
    Boje(btnKorisnik);
}

void Logovanje_Kreiraj::Sifra1Click() {
    if (Tast) Tast->Tastatura(sifra1Txt, sifra1, 3, 12, true, false, provjera());
    Boje(btnSifra1);
}

void Logovanje_Kreiraj::Sifra2Click() {
    if (Tast) Tast->Tastatura(sifra2Txt, sifra2, 4, 12, true, false, provjera());
    Boje(btnSifra2);
}

std::function<void()> Logovanje_Kreiraj::provjera() {
    // Once the creation request is out the poll stops, and so does this.
    return [self = ref(), this] {
        if (self && isInvoking("ProvjeraBtnKreiraj")) ProvjeraBtnKreiraj();
    };
}

void Logovanje_Kreiraj::UpisiIzTastature(int vrsta, const std::string& tekst) {
    if (vrsta == 2) korisnik = tekst;
    if (vrsta == 3) sifra1 = tekst;
    if (vrsta == 4) sifra2 = tekst;
}

void Logovanje_Kreiraj::ProvjeraBtnKreiraj() {
    const bool moze = znakovi::Duzina(korisnik) > 2 && znakovi::Duzina(sifra1) > 2 && sifra2 == sifra1;
    forma::Interaktivno(btnKreiraj, moze && !zahtjevUToku_);
    if (btnKreirajTxt) btnKreirajTxt->text().color = moze ? engine::kYellow : boje_forme::kSiva;
    forma::Prikazi(korisnikPodlogaTxt, forma::Tekst(korisnikTxt).empty());
    forma::Prikazi(sifra1PodlogaTxt, forma::Tekst(sifra1Txt).empty());
    forma::Prikazi(sifra2PodlogaTxt, forma::Tekst(sifra2Txt).empty());
    if (!tastatura || !tastatura->activeInHierarchy()) Boje(nullptr);
}

void Logovanje_Kreiraj::KreirajNalog() {
    if (zahtjevUToku_) return;
    // A refused name ends here, before the flag is set, so no request goes out and the button
    // stays usable.
    if (!Util.ProvjeriImePriKreiranju(korisnik)) {
        PorukaDijalog::Prikazi(porukaDijalog, "Korisničko ime je zauzeto!");
        return;
    }
    // One account per press: the button waits for the reply of this one.
    zahtjevUToku_ = true;
    forma::Interaktivno(btnKreiraj, false);
    startRoutine("ProvjeraUredjaja", ProvjeraUredjaja());
}

// Ends a failed chain. The flag must be cleared too: while it is set KreirajNalog returns at once,
// so an enabled button alone would do nothing.
void Logovanje_Kreiraj::ZahtjevGotov() {
    zahtjevUToku_ = false;
    forma::Interaktivno(btnKreiraj, true);
}

// Asks whether this device already has an account; the device ID travels with an MD5 of the ID and
// the key. Replies other than NEMA release the form, with a message unless the text is unknown.
engine::Routine Logovanje_Kreiraj::ProvjeraUredjaja() {
    const std::string B = Main_menu::DecryptString(Main_menu::bazaAdresaNOVA);
    const std::string K = Main_menu::DecryptString(Main_menu::bazaKey);
    const std::string dev = platform::deviceUniqueId(platform::settings());
    auto r = WebGet(B + "provjeraDeviceID.php?dID=" + Baza::UAdresu(dev) + "&h=" + Util.Md5Sum(dev + K));
    co_await engine::untilDone(r);
    const std::string greska = r->greska(), tekst = r->tekst();
    if (Baza::Neuspjeh(greska, tekst)) {
        ZahtjevGotov();
        PorukaDijalog::Prikazi(porukaDijalog, kGreskaBaze);
    } else if (tekst == "IMA") {
        ZahtjevGotov();
        PorukaDijalog::Prikazi(porukaDijalog, "Na ovom uređaju je već napravljen nalog!");
    } else if (tekst == "NEMA") {
        cancelInvoke("ProvjeraBtnKreiraj");
        startRoutine("KreiranjeNaloga", KreiranjeNaloga());
    } else {
        ZahtjevGotov();
    }
}

engine::Routine Logovanje_Kreiraj::KreiranjeNaloga() {
    const std::string B = Main_menu::DecryptString(Main_menu::bazaAdresaNOVA);
    const std::string K = Main_menu::DecryptString(Main_menu::bazaKey);
    const std::string dev = platform::deviceUniqueId(platform::settings());
    // The values of this press, whatever is typed while the request is out.
    const std::string ime = korisnik, sifra = sifra1;
    // pd is computed first because H covers it: H is the MD5 of name, pd and key joined in that
    // order. The request carries pd and not the typed password.
    const std::string pd = Util.Md5Sum(sifra + K);
    const std::string H = Util.Md5Sum(ime + pd + K);
    auto r = WebGet(B + "addNewUser.php?ID=" + Baza::UAdresu(ime) + "&Sif=" + pd +
                    "&dID=" + Baza::UAdresu(dev) + "&ime=" + Baza::UAdresu(ime) + "&H=" + H);
    co_await engine::untilDone(r);
    const std::string greska = r->greska(), tekst = r->tekst();
    if (Baza::Neuspjeh(greska, tekst)) {
        ZahtjevGotov();
        PorukaDijalog::Prikazi(porukaDijalog, kGreskaBaze);
    } else if (tekst == "ZAUZETO") {
        ZahtjevGotov();
        PorukaDijalog::Prikazi(porukaDijalog, "Korisničko ime je zauzeto!");
    } else if (tekst == "OK") {
        zahtjevUToku_ = false;
        Main_menu::igrac_ime = ime;
        // The typed name is also the player ID, both in the request and here.
        Main_menu::igrac_ID = ime;
        Main_menu::igrac_Sifra = sifra;
        Main_menu::logovanjeTip = "Moj";
        forma::Prikazi(objKreiraj, false);
        forma::Prikazi(objAvatar, true);
    } else {
        ZahtjevGotov();
    }
}

void Logovanje_Kreiraj::Izadji() {
    forma::Prikazi(objKreiraj, false);
    forma::VratiPrijavu();
}
