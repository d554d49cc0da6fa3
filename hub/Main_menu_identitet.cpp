#include <charconv>

#include "hub/Main_menu.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/settings/settings_store.hpp"
#include "platform/social_sdk/social_sdk.hpp"
#include "services/LobiVeza.hpp"
#include "services/WebGet.hpp"
#include "services/Zvuk.hpp"
#include "util/LokalnoVrijeme.hpp"
#include "util/Tekst.hpp"
#include "util/Znakovi.hpp"

namespace {

bool broj(const std::string& s, int& v) {
    const char* kraj = s.data() + s.size();
    const auto r = std::from_chars(s.data(), kraj, v);
    return !s.empty() && r.ec == std::errc() && r.ptr == kraj;
}

void interaktivno(engine::Object* o, bool da) {
    if (o && o->hasButton()) o->button().interactable = da;
}

}  // namespace

namespace hub {

void Main_menu::PovezivanjeNaServere() {
    if (ulogovan) {
        if (logovanjeTip != "FB") igracSlika = Avatar(igracSlikaNova);
        AzurirajDugmice();
        return;
    }
    // A login of an account or the social network is not a guest, whatever came before it.
    ulogovanKaoGost = false;
    PokreniCekanje();
    if (logovanjeTip == "FB") {
        if (LobiVeza::UlogujSeFB) LobiVeza::UlogujSeFB(*this);
    } else {
        startRoutine("UlogujSe", UlogujSe());
    }
}

engine::Routine Main_menu::UlogujSe() {
    Util u;
    const std::string B = DecryptString(bazaAdresaNOVA), K = DecryptString(bazaKey);
    // 1. Block list.
    auto blokirani =
        WebGet(B + "blokiranjeSkiniListu.php?ID=" + Baza::UAdresu(igrac_ID) + "&H=" + u.Md5Sum(igrac_ID + K));
    co_await engine::untilDone(blokirani);
    {
        const std::string greska = blokirani->greska(), tekst = blokirani->tekst();
        if (!greska.empty() || tekst == "Greska" || tekst == "NEMA") {
            listaBlokiranih.clear();
        } else {
            Baza::UcitajListuKorisnika(tekst, listaBlokiranih, nullptr);
        }
    }
    // 2. Account data.
    const std::string pd = u.Md5Sum(igrac_Sifra + K);
    auto podaci = WebGet(B + "getData.php?ID=" + Baza::UAdresu(igrac_ID) + "&Sif=" + pd +
                         "&H=" + u.Md5Sum(igrac_ime + pd + K));
    co_await engine::untilDone(podaci);
    const std::string greska = podaci->greska(), tekst = podaci->tekst();
    const auto polja = tekst::Podijeli(tekst, '|');
    int level = 0, xp = 0, avatar = 0;
    const bool ispravno = greska.empty() && tekst != "Greska" && tekst != "NEMA" && polja.size() >= 3 &&
                          broj(polja[0], level) && broj(polja[1], xp) && broj(polja[2], avatar);
    if (!ispravno) {
        // A reply that is not three integers is treated like a failure: logged out, login usable.
        ulogovanBaza = false;
        interaktivno(logInButton, true);
        PrikaziPoruku(tekst == "NEMA" && greska.empty() ? "Nema tog korisnika ili šifra nije tačna!"
                                                        : "Greška u komunikaciji sa bazom!");
        AzurirajDugmice();
        co_return;
    }
    igrac_Level(level);
    igrac_XP(xp);
    igracSlikaNova = avatar;
    OdrediXP();
    igracSlika = Avatar(igracSlikaNova);
    ulogovanKaoGost = false;
    ulogovanBaza = true;
    if (!serverPovezan) {
        if (SpojiLobi()) {
            povezanServer = true;
        } else {
            interaktivno(logInButton, true);
            Log_Out();
            co_return;
        }
    }
    if (automatskoLogovanje) {
        auto& s = platform::settings();
        s.setString("IgracIme", igrac_ime);
        s.setString("IgracSifra", EncryptString(igrac_Sifra));
        s.setInt("automatskoLogovanjeNovo", 1);
        s.save();
    }
}

void Main_menu::Log_Out() {
    Zvuk::Play(Zvuk::Tipka);
    ulogovan = ulogovanKaoGost = ulogovanBaza = false;
    prijateljiLista.clear();
    vrijemeIzmedjuPrijatelja = -1;
    resetovanaStatistika = false;
    if (LobiVeza::unistiPrijatelje) LobiVeza::unistiPrijatelje(*this);
    prijateljiPrefab.clear();
    if (logovanjeTip == "FB") {
        if (LobiVeza::odjaviFB) {
            LobiVeza::odjaviFB();
        } else {
            platform::socialSdk().logOut();
        }
    }
    igrac_ime.clear();
    igrac_Sifra.clear();
    igrac_ID.clear();
    logovanjeTip.clear();
    igrac_Level(0);
    igrac_XP(0);
    igracSlika = slikaIgracaDefault;
    if (pozivZaPrijateljstvo) pozivZaPrijateljstvo->setActive(false);
    zahtjevi.clear();
    vrijemeZahtjev = lokalno_vrijeme::Sekunde() - 605;
    AzurirajDugmice();
    // The menu closed the lobby; nothing is joined to it now.
    povezanServer = false;
    // The next login is remembered only when its player asks for it again.
    automatskoLogovanje = false;
    auto& s = platform::settings();
    s.deleteKey("IgracIme");
    s.deleteKey("IgracSifra");
    s.setInt("automatskoLogovanjeNovo", 0);
    s.save();
}

void Main_menu::Log_In() {
    Zvuk::Play(Zvuk::Tipka);
    interaktivno(logInButton, false);
    // The login form itself belongs to the accounts screens; the hub only opens it, with the group
    // of login panels around it (the avatar step hides the whole group).
    if (engine::Object* grupa = engine::find("LoginPaneli")) grupa->setActive(true);
    if (engine::Object* forma = engine::find("Logovanje")) forma->setActive(true);
}

void Main_menu::SlikaClick() {
    // The own picture of an account opens the avatar choice; its choice is stored and shown.
    if (!ulogovan || ulogovanKaoGost || logovanjeTip == "FB") return;
    Zvuk::Play(Zvuk::Tipka);
    if (engine::Object* grupa = engine::find("LoginPaneli")) grupa->setActive(true);
    if (engine::Object* avatari = engine::find("LogovanjeAvatar")) avatari->setActive(true);
}

void Main_menu::LogInGost_Click() {
    Zvuk::Play(Zvuk::Tipka);
    SakrijOglas();
    if (tastaturaGost) tastaturaGost->setActive(true);
}

void Main_menu::Log_In_Gost() {
    PrikaziOglas();
    Zvuk::Play(Zvuk::Tipka);
    interaktivno(logInButton, false);
    ulogovanKaoGost = true;
    igracSlika = slikaIgracaDefault;
    tekst::Zamijeni(igrac_ime, ".", "");
    if (znakovi::Duzina(igrac_ime) > 17) igrac_ime = znakovi::Prvih(igrac_ime, 16);
    if (profilSlika) igracSlika.PrikaziNa(profilSlika->image());
    if (imeIgraca) imeIgraca->text().set(igrac_ime);
    igrac_Level(1);
    if (!serverPovezan) SpojiLobi();
    if (serverPovezan) {
        povezanServer = true;
        ulogovanBaza = true;
    }
    PokreniCekanje();
}

void Main_menu::LogInFBClick() {
    // Without the social-network login there is nothing to wait for: the buttons stay usable.
    if (!LobiVeza::UlogujFB) {
        engine::logWarning("the social-network login is not available");
        return;
    }
    interaktivno(logInButton, false);
    interaktivno(jedanIgracButton, false);
    LobiVeza::UlogujFB(*this);
}

}  // namespace hub
