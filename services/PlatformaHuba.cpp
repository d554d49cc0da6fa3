#include "services/PlatformaHuba.hpp"

#include <memory>

#include "platform/ads/ads.hpp"
#include "platform/config/config.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/state_reset.hpp"
#include "platform/settings/settings_store.hpp"
#include "platform/share/share_sheet.hpp"
#include "platform/store/store_links.hpp"

namespace platforma_huba {

namespace {

std::shared_ptr<platform::Banner>& baner() {
    static std::shared_ptr<platform::Banner> b;
    return b;
}

const engine::StateReset kReset("platforma_huba", [] { baner().reset(); });

std::string postavka(const char* kljuc, const char* podrazumijevano) {
    auto& s = platform::settings();
    return s.has(kljuc) ? s.getString(kljuc, podrazumijevano) : std::string(podrazumijevano);
}

}  // namespace

void InicijalizujOglase() {
    auto& a = platform::ads();
    if (!a.initialized()) a.initialize(postavka("oglasAplikacijaID", "kviz-oglasi"));
    // The stand-in moves on once a frame and draws over the scene; the same names replace
    // whatever an earlier start installed.
    engine::addFramePump("ads", [] { platform::ads().advance(engine::unscaledDeltaTime()); });
    engine::addOverlay(
        "ads", [](engine::DrawList& out) { platform::ads().drawOverlay(out); },
        [](float x, float y) {
            auto& a = platform::ads();
            // A dialog holds the screen, the banner under it included; a full-screen ad lies over
            // any dialog and keeps its own taps.
            if (engine::shownDialog() && !a.interstitialShowing() && !a.rewardedShowing()) return false;
            return a.handleClick(x, y);
        });
}

bool NapraviBaner(int sirinaEkrana) {
    auto b = platform::ads().createBanner(postavka("oglasBanerID", "kviz-baner"),
                                          platform::bannerSizeForScreen(sirinaEkrana),
                                          platform::AdPosition::Bottom);
    if (!b) return false;
    b->hide();
    baner() = std::move(b);
    return true;
}
void PrikaziBaner() {
    if (baner()) baner()->show();
}
void SakrijBaner() {
    if (baner()) baner()->hide();
}
bool BanerPrikazan() {
    return baner() && baner()->visible();
}
int SirinaBanera() {
    return baner() ? baner()->size().width : 0;
}
int VisinaBanera() {
    return baner() ? baner()->size().height : 0;
}

void PostaviNagradniVideo(NagradniVideoRukovaoci r) {
    platform::RewardedHandlers h;
    h.loaded = r.ucitan;
    h.rewarded = r.nagrada;
    h.closed = r.zatvoren;
    if (r.neuspjeh) h.failed = [f = r.neuspjeh](const std::string&) { f(); };
    platform::ads().setRewardedHandlers(std::move(h));
}
void UcitajNagradniVideo() {
    platform::ads().loadRewarded(postavka("oglasNagradniID", "kviz-nagradni"));
}
bool PrikaziNagradniVideo() {
    return platform::ads().showRewarded();
}

namespace {
// The store identifiers are settings of the deployment; an unset one falls back to this app's.
void osigurajProdavnicu() {
    if (!platform::store::config().appPackage.empty()) return;
    const platform::Config& c = platform::config();
    platform::store::StoreConfig sc;
    sc.appPackage = c.getString("appPackage", "com.kviz.igra");
    sc.developerId = c.getString("developerId", "Kviz");
    sc.promotedPackage = c.getString("promotedPackage", sc.appPackage);
    platform::store::configure(sc);
}
}  // namespace

// A link that did not open is an error of the program's set-up, never a silent success.
void otvori(const char* sta, const platform::Result<std::string>& r) {
    if (!r.ok()) engine::logError(std::string(sta) + " did not open: " + r.error());
}

void OtvoriStranicuAplikacije() {
    osigurajProdavnicu();
    otvori("the store page", platform::store::openAppPage());
}

void OtvoriNaseIgre() {
    osigurajProdavnicu();
    otvori("the maker's apps", platform::store::openDeveloperPage());
}

void OtvoriPromovisanuAplikaciju() {
    osigurajProdavnicu();
    otvori("the promoted app", platform::store::openPromotedApp());
}

std::string AdresaStraniceAplikacije() {
    osigurajProdavnicu();
    return platform::store::appPageUrl(platform::store::config().appPackage);
}

void PodijeliTekst(const std::string& tekst) {
    platform::shareSheet().share(tekst);
}

void NapustiAplikaciju() {
    engine::InputEvent kraj;
    kraj.kind = engine::InputEvent::Kind::Quit;
    engine::queueInput(kraj);
}

}  // namespace platforma_huba
