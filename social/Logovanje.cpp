#include "social/Logovanje.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Tast.hpp"
#include "social/Boje.hpp"
#include "social/FormaPomoc.hpp"
#include "state/Main_menu.hpp"
#include "util/Znakovi.hpp"

void Logovanje::awake() {
    engine::Object* o = gameObject();
    osnovniEkran = o->findChild("LogovanjeEkran");
    tastatura = engine::find("Tast");
    korisnikTxt = o->findChild("LogovanjeKorisnikTxt");
    sifraTxt = o->findChild("LogovanjeSifraTxt");
    btnUloguj = o->findChild("LogovanjeUloguj");
    btnKorisnik = o->findChild("LogovanjeKorisnik");
    btnSifra = o->findChild("LogovanjeSifra");
    btnUlogujTxt = o->findChild("LogovanjeUlogujTxt");
    btnKreirajTxt = o->findChild("LogovanjeKreirajNoviTxt");
    btnIzadjiTxt = o->findChild("LogovanjeIzadjiTxt");
    korisnikPodlogaTxt = o->findChild("LogovanjeKorisnikPodloga");
    sifraPodlogaTxt = o->findChild("LogovanjeSifraPodloga");
    autoLogButt = o->findChild("LogovanjeAutoLog");
    prikSifruButt = o->findChild("LogovanjeSakrijSifru");

    if (btnKorisnik) btnKorisnik->button().onClick([this] { KorisnikClick(); });
    if (btnSifra) btnSifra->button().onClick([this] { SifraClick(); });
    if (btnUloguj) btnUloguj->button().onClick([this] { UlogujSe(); });
    // Both toggle handlers ignore the passed value and read the toggle itself, which lets onEnable
    // call SakrijSifruClick directly.
    if (prikSifruButt) prikSifruButt->toggle().onValueChanged([this](bool) { SakrijSifruClick(); });
    if (autoLogButt) autoLogButt->toggle().onValueChanged([this](bool) { AutomatskoLogovanjeClick(); });
    if (engine::Object* b = o->findChild("LogovanjeKreirajNovi"))
        b->button().onClick([this] { KreirajNovi(); });
    if (engine::Object* b = o->findChild("LogovanjeIzadji")) b->button().onClick([this] { Izadji(); });
}

void Logovanje::onEnable() {
    // The leading :: is required, since the member Tast hides the class of the same name inside
    // this class.
    Tast = tastatura ? tastatura->getBehaviour<::Tast>() : nullptr;
    MainMenu = forma::Hub();
    // The form's screen comes back with the form (a login hid it).
    forma::Prikazi(osnovniEkran, true);
    // Off until the first check has seen long enough texts, so an incomplete login cannot be sent
    // in between.
    forma::Interaktivno(btnUloguj, false);
    if (korisnikTxt) korisnikTxt->text().set(Main_menu::igrac_ime);
    if (sifraTxt) sifraTxt->text().set(Main_menu::igrac_Sifra);
    Main_menu::sakrijSifru = true;
    // Set without notifying, so the handler does not run from here; the explicit SakrijSifruClick
    // below brings the password text in line with the toggle and the static flag.
    if (prikSifruButt) prikSifruButt->toggle().setIsOnWithoutNotify(true);
    // The form shows the automatic-login choice that a login would save.
    if (autoLogButt) autoLogButt->toggle().setIsOnWithoutNotify(Main_menu::automatskoLogovanje);
    SakrijSifruClick();
    invokeRepeating("ProvjeraBtnUloguj", 0.2, 0.1, [this] { ProvjeraBtnUloguj(); });
    Main_menu::SakrijOglas();
}

void Logovanje::onDisable() {
    cancelInvoke("ProvjeraBtnUloguj");
    forma::Prikazi(tastatura, false);
    Main_menu::PrikaziOglas();
}

void Logovanje::KorisnikClick() {
    if (Tast) Tast->Tastatura(korisnikTxt, Main_menu::igrac_ime, 0, 12, false, true, provjera());
    forma::BojaDugmeta(btnKorisnik, true);
    forma::BojaDugmeta(btnSifra, false);
}

void Logovanje::SifraClick() {
    if (Tast) Tast->Tastatura(sifraTxt, Main_menu::igrac_Sifra, 1, 12, true, false, provjera());
    forma::BojaDugmeta(btnSifra, true);
    forma::BojaDugmeta(btnKorisnik, false);
}

std::function<void()> Logovanje::provjera() {
    return [self = ref(), this] {
        if (self && isInvoking("ProvjeraBtnUloguj")) ProvjeraBtnUloguj();
    };
}

void Logovanje::SakrijSifruClick() {
    // Without a toggle in the scene the password stays masked.
    const bool sakrij = !prikSifruButt || prikSifruButt->toggle().isOn();
    Main_menu::sakrijSifru = sakrij;
    if (!sifraTxt) return;
    // The mask has one star per counted character, so "abcd" becomes "****". ProvjeraBtnUloguj
    // measures this displayed text, so a mask of another length would change when login is
    // allowed.
    sifraTxt->text().set(sakrij ? std::string(znakovi::Duzina(Main_menu::igrac_Sifra), '*')
                                : Main_menu::igrac_Sifra);
}

void Logovanje::AutomatskoLogovanjeClick() {
    Main_menu::automatskoLogovanje = autoLogButt && autoLogButt->toggle().isOn();
}

void Logovanje::ProvjeraBtnUloguj() {
    const std::size_t ime = znakovi::Duzina(forma::Tekst(korisnikTxt));
    const std::size_t sifra = znakovi::Duzina(forma::Tekst(sifraTxt));
    const bool moze = ime > 2 && sifra > 2;
    forma::Interaktivno(btnUloguj, moze);
    if (btnUlogujTxt) btnUlogujTxt->text().color = moze ? engine::kYellow : boje_forme::kSiva;
    if (btnKreirajTxt) btnKreirajTxt->text().color = moze ? boje_forme::kSvijetloZuta : engine::kYellow;
    forma::Prikazi(korisnikPodlogaTxt, ime == 0);
    forma::Prikazi(sifraPodlogaTxt, sifra == 0);
    if (!tastatura || !tastatura->activeInHierarchy()) {
        forma::BojaDugmeta(btnKorisnik, false);
        forma::BojaDugmeta(btnSifra, false);
    }
}

void Logovanje::UlogujSe() {
    // Polling stops before the screen and keyboard are hidden, so no further check runs on a form
    // that is being left.
    cancelInvoke("ProvjeraBtnUloguj");
    forma::Prikazi(osnovniEkran, false);
    forma::Prikazi(tastatura, false);
    // Marks the login as an own account; LogovanjeFB sets "FB" in the same static before it calls
    // the same hub step.
    Main_menu::logovanjeTip = "Moj";
    // The hub found on enabling is preferred, with a new search only if there was none then.
    Main_menu* hub = MainMenu ? MainMenu : forma::Hub();
    // The form is done; hiding it lets the hub's menu and message box take the clicks again.
    gameObject()->setActive(false);
    if (hub) hub->PovezivanjeNaServere();
}

void Logovanje::KreirajNovi() {
    cancelInvoke("ProvjeraBtnUloguj");
    // The switch to the creation panel.
    gameObject()->setActive(false);
    forma::Prikazi(engine::find("LogovanjeKreiraj"), true);
}

void Logovanje::Izadji() {
    gameObject()->setActive(false);
    // Unlike the other two exits, this one returns to the hub without a next step, so the hub's
    // entry buttons have to be switched on again.
    forma::VratiPrijavu();
}
