// The banner calls of the program-wide state: the state keeps whether a banner was made
// (`bannerView`), the ads service shows and hides it.

#include "services/PlatformaHuba.hpp"
#include "state/Main_menu.hpp"

void Main_menu::SakrijOglas() {
    if (bannerView) platforma_huba::SakrijBaner();
}

void Main_menu::PrikaziOglas() {
    if (bannerView) platforma_huba::PrikaziBaner();
}
