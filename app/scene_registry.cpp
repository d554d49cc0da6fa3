// Every scene of the game, by name. A scene that is not listed here cannot be loaded.

#include "app/scene_registry.hpp"

#ifdef KVIZ_HAVE_HUB
#include "games/letters/TvorkaScene.hpp"
#include "hub/Pocetni_meni_scena.hpp"
#include "hub/SporedneScene.hpp"
#endif
#ifdef KVIZ_HAVE_NET
#include "net/Mreza.hpp"
#endif
#ifdef KVIZ_HAVE_SOCIAL
#include "social/Socijalno.hpp"
#endif

namespace app {

void registerScenes() {
#ifdef KVIZ_HAVE_HUB
    Pocetni_meni_scena::Registruj();  // "Pocetni_meni"
    RegistrujSporedneScene();         // "Pomoc", "Rezultat_single", "Rezultat_multi"
    RegistrujTvorku();                // "Tvorka_single", "Tvorka_multi"
#endif
#ifdef KVIZ_HAVE_NET
    mreza::Ukljuci();  // "Multiplayer", the relay client behind the hub, the send queue
#endif
#ifdef KVIZ_HAVE_SOCIAL
    socijalno::Ukljuci();  // login, account and social-network panels and the keyboards of the hub
#endif
}

}  // namespace app
