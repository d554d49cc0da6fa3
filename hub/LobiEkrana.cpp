#include "hub/LobiEkrana.hpp"

#include "hub/Main_menu.hpp"
#include "platform/engine/behaviour.hpp"
#include "services/LobiVeza.hpp"

bool LobiEkrana::LobiSpreman() {
    return Main_menu::server && socketReady && socketReady(*Main_menu::server);
}

void LobiEkrana::PokreniOdrzavanje(engine::Behaviour& ekran) {
    ekran.invokeRepeating("OdrzavajVezu", LobiVeza::kOdrzavanjePrvo, LobiVeza::kOdrzavanjeRazmak, [] {
        if (Main_menu::server && sendData) sendData(*Main_menu::server, "OV");
    });
}

void LobiEkrana::Pauza(engine::Behaviour& ekran, bool paused, bool odrzavanje) {
    if (paused) {
        if (odrzavanje) ekran.cancelInvoke("OdrzavajVezu");
        Main_menu::serverPovezan = false;
        Main_menu::povezanServer = false;
        if (Main_menu::server) {
            if (LobiVeza::closeSocket) LobiVeza::closeSocket(*Main_menu::server);
            Main_menu::server = nullptr;
        }
        return;
    }
    // A resume while still connected changes nothing.
    if (Main_menu::serverPovezan || !(Main_menu::ulogovanBaza || Main_menu::ulogovanKaoGost)) return;
    Main_menu::server = LobiVeza::napravi ? LobiVeza::napravi() : nullptr;
    Main_menu::serverPovezan =
        Main_menu::server && LobiVeza::setupSocket && LobiVeza::setupSocket(*Main_menu::server);
    if (!Main_menu::serverPovezan) return;
    if (LobiVeza::subscribe) LobiVeza::subscribe(*Main_menu::server, "Tvorka|" + Main_menu::igrac_ID);
    if (odrzavanje) {
        // Cancelling first keeps a second repeat from running beside an earlier one.
        ekran.cancelInvoke("OdrzavajVezu");
        PokreniOdrzavanje(ekran);
    }
    Main_menu::povezanServer = true;
}
