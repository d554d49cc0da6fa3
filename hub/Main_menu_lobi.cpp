// The hub's side of the lobby channel: the lobby poll, the online-count request and the
// invitation panel with its accept and decline buttons.

#include "hub/Main_menu.hpp"
#include "net/NoobHub.hpp"
#include "net/Pomocnici.hpp"
#include "net/Poruka.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"

namespace hub {

void Main_menu::ReceiveData() {
    if (!serverPovezan || !server) return;
    server->receiveData();
    const auto linije = std::move(server->poruke);
    server->poruke.clear();
    for (const auto& linija : linije) {
        const auto p = poruka::Podijeli(linija, '|');
        if (p[0] == "BR") {
            if (p.size() < 3) continue;
            const auto verzija = poruka::Broj(p[2]);
            if (!verzija || !poruka::Broj(p[1])) continue;
            if (online) {
                online->text().set("Online: " + p[1]);
                online->text().color = engine::kYellow;
            }
            verzijaServera = *verzija;
        } else if (p[0] == "PR") {
            if (p.size() < 2) continue;
            prijateljiOnline = poruka::Podijeli(p[1], '#');
            cekamOnlineListu_ = false;
            startRoutine("SkiniListuPrijatelja", SkiniListuPrijatelja());
        } else if (p[0] == "GmZ" && p.size() >= 5 && p[2] == igrac_ID) {
            const bool dugi = pomocnici::DugiID(p[1]);
            const auto avatar = poruka::Broj(p[4]);
            if (!dugi && !avatar) continue;
            if (poziv) poziv->setActive(true);
            if (pozivTxt) pozivTxt->text().set(p[3]);
            MultiplayerVrstaID = p[1];
            primioPozivZaIgru[Main_menu::PozivID] = p[1];
            if (dugi) {
                auto ziv = engine::refTo(this);
                pomocnici::SlikaSaMreze(p[1], [ziv](const Slika& s) {
                    if (ziv) ziv->SkiniPozivSliku(s);
                });
            } else if (pozivSlika) {
                pomocnici::Avatar(*avatar).PrikaziNa(pozivSlika->image());
            }
        } else if (p[0] == "CnGmZ" && p.size() >= 3 && p[2] == igrac_ID) {
            if (primioPozivZaIgru[Main_menu::PozivID] == p[1]) {
                primioPozivZaIgru[Main_menu::PozivCeka] = "0";
                if (poziv) poziv->setActive(false);
            }
        } else if (p[0] == "DP" && p.size() >= 3 && p[2] == igrac_ID && !listaBlokiranih.count(p[1])) {
            startRoutine("SkiniZahtjeve", baza.SkiniZahtjeve(false));
            if (pozivZaPrijateljstvo) pozivZaPrijateljstvo->setActive(true);
        }
    }
}

void Main_menu::ZahtjevZaBrojIgraca() {
    // The answer comes back as a "BR" line in ReceiveData().
    if (server) server->sendData("BR");
}

void Main_menu::SkiniPozivSliku(const Slika& slika) {
    if (pozivSlika) slika.PrikaziNa(pozivSlika->image());
}

void Main_menu::PrihvatiPozivClick() {
    Zvuk::Play(Zvuk::Tipka);
    SakrijOglas();
    MultiplayerVrsta = Main_menu::PrihvatamPoziv;
    engine::loadScene("Multiplayer");
}

void Main_menu::OdbijPozivClick() {
    Zvuk::Play(Zvuk::Tipka);
    if (server) server->send("OdPr|" + igrac_ID + "|" + MultiplayerVrstaID);
    if (poziv) poziv->setActive(false);
}

}  // namespace hub
