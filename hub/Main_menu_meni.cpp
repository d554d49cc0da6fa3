#include <algorithm>
#include <cmath>

#include "hub/Main_menu.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/settings/settings_store.hpp"
#include "services/LobiVeza.hpp"
#include "services/PlatformaHuba.hpp"
#include "services/Zvuk.hpp"
#include "state/Serija.hpp"
#include "util/Objekti.hpp"

namespace {

using objekti::prikazi;

// Accepts null because a layout may lack an object, and sets a button and a toggle alike if the
// object has both.
void interaktivno(engine::Object* o, bool da) {
    if (!o) return;
    if (o->hasButton()) o->button().interactable = da;
    if (o->hasToggle()) o->toggle().interactable = da;
}

// Two decimals, halves to the even neighbour.
float dvijeDecimale(double v) {
    // 1.7777 becomes 177.77, rounds to 178 and returns 1.78.
    return static_cast<float>(std::nearbyint(v * 100.0) / 100.0);
}

}  // namespace

namespace hub {

// A missing object is skipped, but one that exists must carry a button, as that is not tested
// here.
void Main_menu::VeziDugme(engine::Object* dugme, std::function<void()> handler) {
    if (dugme) dugme->button().onClick(std::move(handler));
}

// The names are the contract with the scene: renaming an object there leaves its pointer null and
// its button without a handler, with no error reported.
void Main_menu::inicijalizacija() {
    auto nadji = [](const char* ime) { return engine::find(ime); };
    jedanIgracButton = nadji("1Igrac_Button");
    dvaIgracaButton = nadji("2Igraca_Button");
    logInButton = nadji("LogIn_Button");
    logOutButton = nadji("LogOut_Button");
    tabelaButton = nadji("Tabela_Button");
    profilSlika = nadji("Profil_slika");
    zavjesa = nadji("Image");
    imeIgraca = nadji("Ime_igraca");
    online = nadji("Online");
    izlazak = nadji("Izlazak");
    izborMulti = nadji("IzborMulti");
    poziv = nadji("Poziv");
    pozivSlika = nadji("PozivSlika");
    pozivTxt = nadji("PozivTxt");
    pomocButton = nadji("PomocButton");
    statistikaButton = nadji("StatistikaButton");
    imgLevel = nadji("imgLevel");
    txtLevel = nadji("txtLevel");
    statistikaShadow = nadji("StatistikaShadow");
    update_ = nadji("Update");
    shareButton = nadji("ShareButton");
    prijatelji = nadji("Prijatelji");
    btnPrijatelji = nadji("btnPrijatelji");
    txtNemaPrijatelja = nadji("txtNemaPrijatelja");
    // Set on the hub in the scene.
    muzikaToggle = nadji("MuzikaToggle");
    efektiToggle = nadji("EfektiToggle");
    gostiToggle = nadji("GostiToggle");
    slikaButton = nadji("SlikaButton");
    tastaturaGost = nadji("TastaturaGost");
    porukaDijalog = nadji("PorukaDijalog");
    porukaTekst = nadji("PorukaTekst");
    pozivZaPrijateljstvo = nadji("PozivZaPrijateljstvo");
    ListaPretragePrijatelja = nadji("ListaPretragePrijatelja");
    ocjenaPanel = nadji("OcjenaPanel");
    kaznaImg = nadji("KaznaPanel");
    kaznaTxt = nadji("KaznaTxt");
    oglasDugme = nadji("OglasDugme");
    oglasDugmeText = nadji("OglasDugmeText");
    OglasNijeUcitan = nadji("OglasNijeUcitan");

    // The handlers capture the controller, not the objects, so they read its members at the time
    // of the press.
    VeziDugme(jedanIgracButton, [this] { Pokreni_single(); });
    VeziDugme(dvaIgracaButton, [this] { Pokreni_multiplayer(); });
    VeziDugme(logOutButton, [this] { Log_Out(); });
    VeziDugme(tabelaButton, [this] { Tabela(); });
    VeziDugme(nadji("IzlazakDA"), [this] { IzlazakDaClick(); });
    VeziDugme(nadji("IzlazakNE"), [this] { IzlazakNeClick(); });
    VeziDugme(nadji("SlucajniBtn"), [this] { SlucajniBtnClick(); });
    VeziDugme(nadji("PrijateljBtn"), [this] { PrijateljBtnClick(); });
    VeziDugme(nadji("OdustaniBtn"), [this] { OdustaniBtnClick(); });
    VeziDugme(pomocButton, [this] { PomocButtonClick(); });
    VeziDugme(statistikaButton, [this] { StatistikaButtonClick(); });
    VeziDugme(nadji("UpdateDA"), [this] { UpdateClickDa(); });
    VeziDugme(nadji("UpdateNE"), [this] { UpdateClickNe(); });

    // What the scene binds on the phone is bound here, once per visit.
    VeziDugme(logInButton, [this] { Log_In(); });
    VeziDugme(nadji("LogInGost_Button"), [this] { LogInGost_Click(); });
    VeziDugme(nadji("LogInFB_Button"), [this] { LogInFBClick(); });
    VeziDugme(shareButton, [this] { ShareBtnClick(); });
    VeziDugme(slikaButton, [this] { SlikaClick(); });
    VeziDugme(oglasDugme, [this] { OdgledajReklamu(); });
    VeziDugme(nadji("KaznaZatvori"), [this] { KaznaClick(); });
    VeziDugme(nadji("OglasNijeUcitanOK"), [this] { prikazi(OglasNijeUcitan, false); });
    VeziDugme(nadji("PorukaOK"), [this] { prikazi(porukaDijalog, false); });
    VeziDugme(nadji("OcjenaSada"), [this] {
        ocjenaPrefs.OcjenaSada();
        prikazi(ocjenaPanel, false);
    });
    VeziDugme(nadji("OcjenaKasnije"), [this] {
        ocjenaPrefs.OcjenaKasnije();
        prikazi(ocjenaPanel, false);
    });
    VeziDugme(nadji("OcjenaNikad"), [this] {
        ocjenaPrefs.Ocjena_NePrikazuj();
        prikazi(ocjenaPanel, false);
    });
    if (muzikaToggle) {
        // The value is set silently and before the listener is attached, so binding does not count
        // as a player's choice and writes no setting. start() may still replace it with the stored
        // value.
        muzikaToggle->toggle().setIsOnWithoutNotify(muzika);
        muzikaToggle->toggle().onValueChanged([this](bool on) { muzikaBtnClick(on); });
    }
    if (efektiToggle) {
        efektiToggle->toggle().setIsOnWithoutNotify(efekti);
        efektiToggle->toggle().onValueChanged([this](bool on) { efektiBtnClick(on); });
    }
    // Its displayed value is set later, at the end of start().
    if (gostiToggle) gostiToggle->toggle().onValueChanged([this](bool on) { tglProtivGostijuClick(on); });

    // These begin hidden. AzurirajDugmice() brings back the name, picture, level and share button
    // for a logged-in player; the others wait for their own handlers.
    for (engine::Object* o : {profilSlika, zavjesa, imeIgraca, izlazak, izborMulti, poziv, imgLevel, txtLevel,
                              update_, shareButton, prijatelji, txtNemaPrijatelja}) {
        prikazi(o, false);
    }
}

// Has two halves: with ulogovan set it fills the player's card and returns; otherwise it locks the
// online buttons and closes the lobby. A caller completing a login must therefore set ulogovan
// first, as CekajPovezivanje() does, or the fresh connection is dropped here.
void Main_menu::AzurirajDugmice() {
    // The guest and social-network entries follow the login button.
    engine::Object* gostButton = engine::find("LogInGost_Button");
    engine::Object* fbButton = engine::find("LogInFB_Button");
    if (ulogovan) {
        interaktivno(logInButton, false);
        interaktivno(gostButton, false);
        interaktivno(fbButton, false);
        for (engine::Object* o : {jedanIgracButton, dvaIgracaButton, tabelaButton, logOutButton})
            interaktivno(o, true);
        interaktivno(statistikaButton, true);
        prikazi(statistikaShadow, false);
        prikazi(txtLevel, true);
        prikazi(imgLevel, true);
        interaktivno(engine::find("PrijateljBtn"), true);
        interaktivno(slikaButton, true);
        // A guest has no statistics, friends, level or picture choice. This has to come after the
        // lines above, which enable these for everyone logged in.
        if (ulogovanKaoGost) {
            interaktivno(statistikaButton, false);
            prikazi(statistikaShadow, true);
            interaktivno(engine::find("PrijateljBtn"), false);
            prikazi(txtLevel, false);
            prikazi(imgLevel, false);
            interaktivno(slikaButton, false);
        }
        // SlikaClick() turns such a login away too, so the button is not offered.
        if (logovanjeTip == "FB") interaktivno(slikaButton, false);
        if (imeIgraca) imeIgraca->text().set(igrac_ime);
        if (profilSlika) igracSlika.PrikaziNa(profilSlika->image());
        if (txtLevel) txtLevel->text().set(std::to_string(igrac_Level()));
        PrikaziXP(!ulogovanKaoGost);
        prikazi(engine::find("PorukaPrijava"), false);
        prikazi(imeIgraca, true);
        prikazi(profilSlika, true);
        prikazi(shareButton, true);
        return;
    }
    interaktivno(logInButton, true);
    interaktivno(gostButton, true);
    interaktivno(fbButton, true);
    // Single player needs no login.
    interaktivno(jedanIgracButton, true);
    for (engine::Object* o : {dvaIgracaButton, tabelaButton, logOutButton}) interaktivno(o, false);
    interaktivno(statistikaButton, false);
    prikazi(statistikaShadow, true);
    prikazi(imeIgraca, false);
    prikazi(profilSlika, false);
    prikazi(shareButton, false);
    // The card shows no one, so no level either; the picture button has no picture to change.
    prikazi(txtLevel, false);
    prikazi(imgLevel, false);
    interaktivno(slikaButton, false);
    PrikaziXP(false);
    prikazi(engine::find("PorukaPrijava"), true);
    // The timed calls are stopped before the client they work on is released.
    cancelInvoke("ReceiveData");
    cancelInvoke("ZahtjevZaBrojIgraca");
    // Without a client the online label is left as it is. The socket is closed while the object
    // still exists, and serverPovezan is cleared because the login steps open a new lobby just
    // when it is false.
    if (server) {
        if (LobiVeza::closeSocket) LobiVeza::closeSocket(*server);
        serverPovezan = false;
        // The lobby is closed, so nothing may count as joined to it any more.
        povezanServer = false;
        server.reset();
        if (online) {
            online->text().set("OFFLINE");
            online->text().color = {80, 80, 80, 255};
        }
    }
}

// With vidljivo false it hides the bar and its text and leaves their contents alone.
void Main_menu::PrikaziXP(bool vidljivo) {
    engine::Object* traka = engine::find("XPTraka");
    engine::Object* tekst = engine::find("txtXP");
    prikazi(traka, vidljivo);
    prikazi(tekst, vidljivo);
    if (!vidljivo) return;
    const int xp = igrac_XP(), prag = igrac_XPSledeciNivo;
    if (tekst) tekst->text().set("XP " + std::to_string(xp) + "/" + std::to_string(prag));
    if (engine::Object* puna = engine::find("XPTrakaPuna"); puna && traka) {
        // At the top level (threshold 0) the bar stays full.
        const float dio =
            prag > 0 ? std::clamp(static_cast<float>(xp) / static_cast<float>(prag), 0.0f, 1.0f) : 1.0f;
        // With a track 200 wide and 50 of 200 XP, dio is 0.25, the filled part is 50 wide and its
        // position is (50 - 200) / 2 = -75. Around a common centre both left edges then lie at
        // -100, so the bar grows from the left.
        const float sirina = traka->size().x * dio;
        puna->setSize(sirina, traka->size().y);
        puna->setPosition((sirina - traka->size().x) / 2, 0);
    }
}

float Main_menu::VelicinaPolja(int sirina, int visina) {
    // A width of zero or less would break the division, so the scale stays neutral.
    if (sirina <= 0) return 1;
    const float r = dvijeDecimale(static_cast<double>(visina) / sirina);
    // 1080 x 1920 gives 1.78 after rounding and keeps scale 1; 1080 x 2340 gives 2.17, and 1.78 /
    // 2.17 rounds to 0.82.
    if (r <= 1.78f) return 1;
    return dvijeDecimale(1.78 / r);
}

void Main_menu::OdrediVelicinuPolja() {
    const float s = VelicinaPolja(engine::screenWidth(), engine::screenHeight());
    // At scale 1 the canvas keeps whatever scale the scene gave it. start() looks the canvas up
    // just before this call, as inicijalizacija() does not bind it.
    if (s != 1 && tastaturaCanvas) tastaturaCanvas->setScale(s);
}

void Main_menu::Pokreni_single() {
    Zvuk::Play(Zvuk::Tipka);
    Serija::NulirajSeriju();
    prikazi(zavjesa, true);
    SakrijOglas();
    engine::loadScene("Tvorka_single");
}

void Main_menu::Pokreni_multiplayer() {
    Zvuk::Play(Zvuk::Tipka);
    KaznaProvjera();
    if (verzijaIgre < verzijaServera) {
        prikazi(update_, true);
    } else if (ulogovanKaoGost) {
        SlucajniBtnClick();
    } else {
        prikazi(izborMulti, true);
    }
}

void Main_menu::SlucajniBtnClick() {
    Zvuk::Play(Zvuk::Tipka);
    SakrijOglas();
    MultiplayerVrsta = Main_menu::SlucajniProtivnik;
    engine::loadScene("Multiplayer");
}

void Main_menu::OdustaniBtnClick() {
    Zvuk::Play(Zvuk::Tipka);
    prikazi(izborMulti, false);
}

void Main_menu::PrijateljBtnClick() {
    // The friends step is reached through a hook; while that is not set, the press does nothing.
    if (LobiVeza::PrijateljBtnClick) LobiVeza::PrijateljBtnClick(*this);
}

void Main_menu::Tabela() {
    Zvuk::Play(Zvuk::Tipka);
    engine::loadScene("Tabela");
}

void Main_menu::PomocButtonClick() {
    Zvuk::Play(Zvuk::Tipka);
    engine::loadScene("Pomoc");
}

void Main_menu::StatistikaButtonClick() {
    Zvuk::Play(Zvuk::Tipka);
    engine::loadScene("Statistika");
}

void Main_menu::UpdateClickDa() {
    platforma_huba::OtvoriStranicuAplikacije();
    prikazi(update_, false);
}

void Main_menu::UpdateClickNe() {
    // The refusal is not stored, so the next multiplayer press asks again while the server's
    // version is higher.
    prikazi(update_, false);
}

void Main_menu::muzikaBtnClick(bool ukljuceno) {
    // Set before MuzikaPlay(), which is called for both on and off.
    muzika = ukljuceno;
    platform::settings().setInt("muzika", ukljuceno ? 1 : 0);
    // Saved at once: a phone app may be killed at any moment after this.
    platform::settings().save();
    Zvuk::MuzikaPlay();
}

void Main_menu::efektiBtnClick(bool ukljuceno) {
    efekti = ukljuceno;
    platform::settings().setInt("efekti", ukljuceno ? 1 : 0);
    platform::settings().save();
}

void Main_menu::tglProtivGostijuClick(bool ukljuceno) {
    // Not written to the settings; start() sets the toggle from this value at the next visit.
    igraProtivGostiju = ukljuceno;
}

void Main_menu::ShareBtnClick() {
    Zvuk::Play(Zvuk::Tipka);
    platforma_huba::PodijeliTekst("Probaj ovu igru - " + platforma_huba::AdresaStraniceAplikacije());
}

void Main_menu::IzlazakDaClick() {
    Zvuk::Play(Zvuk::Tipka);
    stopAllRoutines();
    // The routines are gone, so nothing is waiting for a connection or counting down any more; a
    // stale flag would keep every later login from completing.
    cekajPovezivanjeAktivno = false;
    kaznaOdbr = 0;
    prikazi(izlazak, false);
    platforma_huba::NapustiAplikaciju();
}

void Main_menu::IzlazakNeClick() {
    Zvuk::Play(Zvuk::Tipka);
    prikazi(izlazak, false);
}

void Main_menu::ZvukTipka() {
    Zvuk::Play(Zvuk::Tipka);
}

// The box opens even when the layout lacks the text object, and stays until its OK button is
// pressed.
void Main_menu::PrikaziPoruku(const std::string& tekst) {
    if (porukaTekst) porukaTekst->text().set(tekst);
    prikazi(porukaDijalog, true);
}

}  // namespace hub
