/*
 * Closes the lobby on pause; on return, reconnects it only while Main_menu::serverPovezan is
 * false.
 */
#include "social/ScenaDrustva.hpp"

#include "net/Pomocnici.hpp"
#include "state/Main_menu.hpp"

namespace scena_drustva {

void LobiUPauzi(bool paused) {
    if (paused) {
        pomocnici::ZatvoriLobi();
    } else if (!Main_menu::serverPovezan) {
        pomocnici::PonovoSpojiLobi();
    }
}

}  // namespace scena_drustva
