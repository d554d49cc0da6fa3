// Every scene of the game, by name. A scene that is not listed here cannot be loaded.

#include "app/scene_registry.hpp"

#include "games/associations/AsocijacijeScene.hpp"
#include "games/codebreak/KombinacijeScene.hpp"
#include "games/letters/TvorkaScene.hpp"
#include "games/numbers/RacunkoScene.hpp"
#include "games/pairs/ParoviScene.hpp"
#include "games/quiz/PitaloScene.hpp"
#include "hub/Mreza.hpp"
#include "hub/Pocetni_meni_scena.hpp"
#include "hub/Socijalno.hpp"
#include "hub/SporedneScene.hpp"

namespace app {

void registerScenes() {
    Pocetni_meni_scena::Registruj();  // "Pocetni_meni"
    RegistrujSporedneScene();         // "Pomoc", "Rezultat_single", "Rezultat_multi"
    RegistrujTvorku();                // "Tvorka_single", "Tvorka_multi"
    RegistrujRacunko();               // "Racunko_single", "Racunko_multi"
    RegistrujKombinacije();           // "Kombinacije_single", "Kombinacije_multi"
    RegistrujPitalo();                // "Pitalo_single", "Pitalo_multi"
    RegistrujParove();                // "Parovi_single", "Parovi_multi"
    RegistrujAsocijacije();           // "Asocijacije_single", "Asocijacije_multi"
    mreza::Ukljuci();                 // "Multiplayer", the relay client behind the hub, the send queue
    socijalno::Ukljuci();             // the account and social panels of the hub, "Tabela", "Statistika"
}

}  // namespace app
