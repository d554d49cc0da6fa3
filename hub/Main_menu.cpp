#include "hub/Main_menu.hpp"

#include <charconv>

#include "platform/engine/clock.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/state_reset.hpp"
#include "platform/settings/settings_store.hpp"
#include "platform/social_sdk/social_sdk.hpp"
#include "services/Konfiguracija.hpp"
#include "services/LobiVeza.hpp"
#include "services/PlatformaHuba.hpp"
#include "services/SlanjePrimanjeSlika.hpp"
#include "services/Zvuk.hpp"
#include "util/AvatariHolder.hpp"
#include "util/LokalnoVrijeme.hpp"
#include "util/SifrovaniBroj.hpp"
#include "util/Sifrovanje.hpp"

namespace hub {

Main_menu::Main_menu() = default;

Main_menu::~Main_menu() {
    *ziv_ = false;
}

void Main_menu::awake() {
    Konfiguracija::Osiguraj();
}

// The flag's value is cleared, not just its owner released: until the controller is freed, a
// handler's weak_ptr still locks and would call into a finished visit.
void Main_menu::onDestroy() {
    *ziv_ = false;
}

void Main_menu::start() {
    // 1-2. Ads, the persistent objects, a fresh social-network login object.
    platforma_huba::InicijalizujOglase();
    avatariHolder = engine::find("Avatari");
    Slike = engine::find("SkidanjeFBSlike");
    logovanjeFB = LobiVeza::napraviLogovanjeFB ? LobiVeza::napraviLogovanjeFB() : nullptr;
    // 3-4.
    engine::setTimeScale(1);
    engine::setTargetFrameRate(30);
    tastaturaCanvas = engine::find("TastaturaCanvas");
    OdrediVelicinuPolja();
    // 5.
    samostalnaIgra = false;
    if (engine::Object* g = engine::find("SlikaGost")) slikaIgracaDefault = Slika::IzSlike(g->image());
    if (engine::Object* p = engine::find("SlikaIgracPrazna")) slikaIgracaPrazna = Slika::IzSlike(p->image());
    // 6-7.
    Zvuk::Stop(Zvuk::Svi);
    if (LobiVeza::zatvoriMatchVezu) LobiVeza::zatvoriMatchVezu();
    // 8-9.
    inicijalizacija();
    ocjenaPrefs.Check();
    // 10. Without a lobby the identity is gone; so are the flags that described it.
    if (!povezanServer) {
        ulogovan = false;
        ulogovanBaza = false;
        ulogovanKaoGost = false;
        igrac_ime.clear();
        igrac_Sifra.clear();
        igrac_ID.clear();
        logovanjeTip.clear();
        igrac_Level(0);
        igrac_XP(0);
    }
    // 11. The handlers hold only a liveness flag of this visit, so an old hub never acts.
    {
        std::weak_ptr<bool> ziv = ziv_;
        auto ako = [this, ziv](void (Main_menu::*m)()) {
            return [this, ziv, m] {
                if (auto z = ziv.lock(); z && *z) (this->*m)();
            };
        };
        platforma_huba::PostaviNagradniVideo({ako(&Main_menu::UcitajOglas), ako(&Main_menu::NagradiOglas),
                                              ako(&Main_menu::FailedOglas), ako(&Main_menu::ZatvorenOglas)});
    }
    // 12-14.
    Napustio = false;
    if (!OglasUcitan) {
        bannerView = platforma_huba::NapraviBaner(engine::screenWidth());
        OglasUcitan = true;
    }
    PrikaziOglas();
    // 15. The desktop window never dims the screen by itself.
    // 16.
    if (LobiVeza::isprazniPoslatePoruke) LobiVeza::isprazniPoslatePoruke();
    // 17.
    auto& s = platform::settings();
    if (s.has("muzika")) {
        muzika = s.getInt("muzika", 1) == 1;
        if (muzikaToggle) muzikaToggle->toggle().setIsOnWithoutNotify(muzika);
    }
    if (s.has("efekti")) {
        efekti = s.getInt("efekti", 1) == 1;
        if (efektiToggle) efektiToggle->toggle().setIsOnWithoutNotify(efekti);
    }
    // 18.
    AzurirajDugmice();
    // 19.
    const int automatsko = s.getInt("automatskoLogovanjeNovo", 0);
    if (automatsko == 2) {
        automatskoLogovanje = false;
        if (!ulogovan) LogInFBClick();
    } else {
        automatskoLogovanje = automatsko == 1;
        if (LobiVeza::inicijalizujFB) {
            LobiVeza::inicijalizujFB();
        } else if (!platform::socialSdk().isInitialized()) {
            // The SDK answers from its per-frame poll.
            engine::addFramePump("social", [] { platform::socialSdk().poll(); });
            platform::socialSdk().init({});
        }
    }
    if (automatskoLogovanje) {
        igrac_ime = s.has("IgracIme") ? ProvjeriIme(s.getString("IgracIme")) : std::string();
        igrac_ID = igrac_ime;
        igrac_Sifra = s.has("IgracSifra") ? DecryptString(s.getString("IgracSifra")) : std::string();
    }
    // 20-21.
    Zvuk::MuzikaPlay();
    if (automatskoLogovanje) PovezivanjeNaServere();
    // 22-23.
    PrikaziPozivZaIgru();
    PrikaziOcjenu();
    // 24-26.
    if (gostiToggle) gostiToggle->toggle().setIsOnWithoutNotify(igraProtivGostiju);
    PokreniCekanje();
    if (!zahtjevi.empty() && !ulogovanKaoGost && pozivZaPrijateljstvo) pozivZaPrijateljstvo->setActive(true);
}

void Main_menu::PrikaziPozivZaIgru() {
    if (primioPozivZaIgru[Main_menu::PozivCeka] != "1") return;
    primioPozivZaIgru[Main_menu::PozivCeka] = "0";
    if (poziv) poziv->setActive(true);
    if (pozivTxt) pozivTxt->text().set(primioPozivZaIgru[Main_menu::PozivIme]);
    MultiplayerVrstaID = primioPozivZaIgru[Main_menu::PozivID];
    if (!pozivSlika) return;
    if (primioPozivZaIgru[Main_menu::PozivID].size() > 13) {
        auto* servis = Slike ? Slike->getBehaviour<SlanjePrimanjeSlika>() : nullptr;
        if (servis) {
            servis->SkiniSliku(
                [](const Slika& slika, const std::vector<std::string>&, engine::Object* cilj) {
                    if (cilj) slika.PrikaziNa(cilj->image());
                },
                {primioPozivZaIgru[Main_menu::PozivID]}, pozivSlika);
        }
    } else {
        int broj = 0;
        const std::string& tekst = primioPozivZaIgru[Main_menu::PozivAvatar];
        std::from_chars(tekst.data(), tekst.data() + tekst.size(), broj);
        Avatar(broj).PrikaziNa(pozivSlika->image());
    }
}

Slika Main_menu::Avatar(int broj) const {
    engine::Object* o = avatariHolder ? avatariHolder : engine::find("Avatari");
    auto* set = o ? o->getBehaviour<AvatariHolder>() : nullptr;
    return set ? set->Avatar(broj) : Slika{AvatariHolder::ImeSprajta(broj), nullptr};
}

void Main_menu::PrikaziOcjenu() {
    brojOdigranih = ocjenaPrefs.OdigranePartije();
    auto& s = platform::settings();
    // The key must exist and hold 0, and 31 games are the least that bring up the prompt.
    if (s.has("ocjena_ocjenio") && s.getInt("ocjena_ocjenio", 1) == 0 && brojOdigranih > 30 && ocjenaPanel) {
        ocjenaPanel->setActive(true);
    }
}

void Main_menu::PokreniCekanje() {
    // A second wait would register the timed calls twice.
    if (cekajPovezivanjeAktivno) return;
    startRoutine("CekajPovezivanje", CekajPovezivanje());
}

// Has no time limit: it checks every 50 ms until both flags hold, so a login that fails leaves it
// waiting for the next attempt.
engine::Routine Main_menu::CekajPovezivanje() {
    cekajPovezivanjeAktivno = true;
    while (true) {
        co_await engine::seconds(0.05);
        if (!(povezanServer && ulogovanBaza)) continue;
        ulogovan = true;
        if (serverPovezan) {
            invokeRepeating("ReceiveData", 0.001, 0.05, [this] {
                if (LobiVeza::ReceiveData) LobiVeza::ReceiveData(*this);
            });
            invokeRepeating("ZahtjevZaBrojIgraca", 0.001, 20, [this] {
                if (LobiVeza::ZahtjevZaBrojIgraca) LobiVeza::ZahtjevZaBrojIgraca(*this);
            });
        }
        const std::int64_t sad = lokalno_vrijeme::Sekunde();
        // Friend requests are fetched again after more than 600 s. Log_Out() sets the time back by
        // 605 s, so the next account login fetches them straight away.
        if (!ulogovanKaoGost && sad - vrijemeZahtjev > 600) {
            vrijemeZahtjev = sad;
            startRoutine("SkiniZahtjeve", baza.SkiniZahtjeve(true));
        }
        AzurirajDugmice();
        cekajPovezivanjeAktivno = false;
        co_return;
    }
}

void Main_menu::update() {
    if (engine::backKeyHeld() && izlazak && !izlazak->activeSelf()) izlazak->setActive(true);
    // A friend accepted while the friends panel stays open under the requests shows at once.
    if (vrijemeIzmedjuPrijatelja == -1 && prijatelji && prijatelji->activeSelf()) OsvjeziPrijatelje();
}

// Needs igrac_ID, which becomes part of the subscribed channel. It sets serverPovezan itself but
// leaves povezanServer to the caller.
bool Main_menu::SpojiLobi() {
    server = LobiVeza::napravi ? LobiVeza::napravi() : nullptr;
    serverPovezan = server && LobiVeza::setupSocket && LobiVeza::setupSocket(*server);
    if (serverPovezan && LobiVeza::subscribe) LobiVeza::subscribe(*server, "Tvorka|" + igrac_ID);
    return serverPovezan;
}

void Main_menu::onPause(bool paused) {
    if (paused) {
        SakrijOglas();
        if (kaznaOdbr) {
            // The penalty itself is not lifted: the next multiplayer press measures it again from
            // the stored mark.
            stopRoutine(kaznaOdbr);
            kaznaOdbr = 0;
        }
        if (izborMulti) izborMulti->setActive(false);
        cancelInvoke("ReceiveData");
        cancelInvoke("ZahtjevZaBrojIgraca");
        serverPovezan = false;
        povezanServer = false;
        if (server) {
            if (LobiVeza::closeSocket) LobiVeza::closeSocket(*server);
            server.reset();
        }
        return;
    }
    PrikaziOglas();
    // ulogovanBaza survived the pause, so a successful reconnect completes the wait's condition
    // and the timed calls start again. After a failure the wait goes on.
    if (!serverPovezan && (ulogovanBaza || ulogovanKaoGost)) {
        if (SpojiLobi()) povezanServer = true;
        PokreniCekanje();
    }
}

}  // namespace hub
