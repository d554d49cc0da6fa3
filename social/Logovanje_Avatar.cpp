/*
 * Builds a grid of avatar cells the first time the panel is shown and turns a tap on a cell into a
 * backend request. AvatarClick starts the PostaviAvatar routine, which sends the number for the
 * current player ID and waits for the reply. A confirmed choice is stored and the hub's login step
 * runs; a failed one shows a message and brings back the login form. Both outcomes close the panel
 * through Zavrsi.
 */
#include "social/Logovanje_Avatar.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Baza.hpp"
#include "services/WebGet.hpp"
#include "social/FormaPomoc.hpp"
#include "social/PorukaDijalog.hpp"
#include "state/Main_menu.hpp"
#include "util/AvatariHolder.hpp"

void Logovanje_Avatar::awake() {
    engine::Object* o = gameObject();
    slike = o->findChild("AvatarCelija");
    parent = o->findChild("AvatarMreza");
    porukaIzaberiSliku = o->findChild("AvatarNaslov");
    // The message must outlive the login panels, which close right after a failed upload.
    porukaDijalog = engine::find("PorukaDijalog");
    objLogovanje = engine::find("LoginPaneli");
    objOsnovni = engine::find("Meni");
    objAvatar = o;
}

void Logovanje_Avatar::onEnable() {
    // A request cut off by hiding the panel must not block the taps of the next showing.
    zahtjevUToku_ = false;
    Main = forma::Hub();
    if (porukaIzaberiSliku) porukaIzaberiSliku->text().set("IZABERITE SLIKU:");
    Main_menu::SakrijOglas();
    // The cells stay under the parent between showings, so building them again would double the
    // grid.
    if (mrezaNapravljena_ || !slike || !parent) return;
    engine::Object* a = engine::find("Avatari");
    AvatariHolder = a ? a->getBehaviour<::AvatariHolder>() : nullptr;
    const int n = AvatariHolder ? static_cast<int>(AvatariHolder->AvatariSlike.size())
                                : ::AvatariHolder::kNajmanjeAvatara;
    for (int broj = 1; broj < n; ++broj) {
        engine::Object* celija = engine::instantiate(slike, parent);
        celija->setName("Avatar_" + std::to_string(broj));
        // Four to a row, in rising order.
        const int k = broj - 1;
        // Avatar 6 has k = 5, so column 1 and row 1: x = -330 + 220 = -110 and y = 330 - 220 =
        // 110.
        celija->setPosition(static_cast<float>(-330 + 220 * (k % 4)),
                            static_cast<float>(330 - 220 * (k / 4)));
        celija->setActive(true);
        if (engine::Object* slika = celija->findChild("AvatarCelijaSlika")) {
            const Slika s = AvatariHolder ? AvatariHolder->Avatar(broj)
                                          : Slika{::AvatariHolder::ImeSprajta(broj), nullptr};
            s.PrikaziNa(slika->image());
        }
        if (engine::Object* dugme = celija->firstWithButton(true)) {
            dugme->button().removeAllListeners();
            dugme->button().onClick([this, broj] { AvatarClick(broj); });
        }
    }
    mrezaNapravljena_ = true;
}

void Logovanje_Avatar::AvatarClick(int broj) {
    // One choice at a time: a second tap before the reply would store a second avatar.
    if (zahtjevUToku_) return;
    zahtjevUToku_ = true;
    startRoutine("PostaviAvatar", PostaviAvatar(broj));
}

void Logovanje_Avatar::Zavrsi() {
    forma::Prikazi(objLogovanje, false);
    forma::Prikazi(objOsnovni, true);
    forma::Prikazi(objAvatar, false);
}

engine::Routine Logovanje_Avatar::PostaviAvatar(int broj) {
    const std::string B = Main_menu::DecryptString(Main_menu::bazaAdresaNOVA);
    const std::string K = Main_menu::DecryptString(Main_menu::bazaKey);
    const std::string ID = Main_menu::igrac_ID;
    // The number follows a fixed 0: avatar 7 goes out as s=07 and avatar 12 as s=012.
    auto r = WebGet(B + "ubaciSliku.php?ID=" + Baza::UAdresu(ID) + "&s=0" + std::to_string(broj) +
                    "&h=" + Util.Md5Sum(ID + K));
    co_await engine::untilDone(r);
    // Cleared for every reply: one that is neither a failure nor OK leaves the panel open, and the
    // player can pick again.
    zahtjevUToku_ = false;
    const std::string greska = r->greska(), tekst = r->tekst();
    if (Baza::Neuspjeh(greska, tekst)) {
        PorukaDijalog::Prikazi(porukaDijalog, "Greska u komunikaciji sa bazom!!!");
        Zavrsi();
        // The account exists; the player logs in with it on the login form.
        forma::VratiPrijavu();
    } else if (tekst == "OK") {
        Main_menu* hub = Main ? Main : forma::Hub();
        Zavrsi();
        // Set before the hub's login step starts, so that step already finds the new avatar.
        Main_menu::igracSlikaNova = broj;
        if (hub) hub->PovezivanjeNaServere();
    }
}
