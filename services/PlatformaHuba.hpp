#pragma once
// The phone services the hub calls (ads, store links, share sheet, leaving the app), each one
// line, over the platform's stand-ins. Every call reports failure by value and never stops the hub.

#include <functional>
#include <string>

namespace platforma_huba {

// Ad network set-up with the application identifier (a setting).
void InicijalizujOglase();

// The bottom banner: made once per process at the size for the screen width, left hidden.
bool NapraviBaner(int sirinaEkrana);
void PrikaziBaner();
void SakrijBaner();
bool BanerPrikazan();
// The size the banner was made at (0 x 0 when none was made).
int SirinaBanera();
int VisinaBanera();

// The rewarded video: handlers for loaded, rewarded, failed to load. A later registration
// replaces the earlier one.
struct NagradniVideoRukovaoci {
    std::function<void()> ucitan;
    std::function<void()> nagrada;
    std::function<void()> neuspjeh;
    std::function<void()> zatvoren;  // the video was closed, with or without its reward
};
void PostaviNagradniVideo(NagradniVideoRukovaoci rukovaoci);
void UcitajNagradniVideo();
// False when the video could not be shown.
bool PrikaziNagradniVideo();

// The app's store page, the maker's other apps, the app the promotion advertises. The store
// identifiers come from the configuration (appPackage, developerId, promotedPackage); a link
// that does not open is logged as an error.
void OtvoriStranicuAplikacije();
void OtvoriNaseIgre();
void OtvoriPromovisanuAplikaciju();
// The web address of the store page, for the share text.
std::string AdresaStraniceAplikacije();
void PodijeliTekst(const std::string& tekst);

// Leaves the program (on a phone: moves the app to the background).
void NapustiAplikaciju();

}  // namespace platforma_huba
