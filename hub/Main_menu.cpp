#include "hub/Main_menu.hpp"

#include <charconv>

#include "games/letters/Tvorka_single.hpp"
#include "hub/AvatariHolder.hpp"
#include "hub/Konfiguracija.hpp"
#include "hub/LobiVeza.hpp"
#include "hub/LokalnoVrijeme.hpp"
#include "hub/PlatformaHuba.hpp"
#include "hub/SifrovaniBroj.hpp"
#include "hub/Sifrovanje.hpp"
#include "hub/SlanjePrimanjeSlika.hpp"
#include "hub/Zvuk.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/state_reset.hpp"
#include "platform/settings/settings_store.hpp"
#include "platform/social_sdk/social_sdk.hpp"

NizBanke<std::string> Main_menu::tvorka(230000);
NizBanke<std::string> Main_menu::tvorka_duge(200000);
NizBanke<std::string> Main_menu::pit_pitanje(9000), Main_menu::pit_odg1(9000), Main_menu::pit_odg2(9000),
    Main_menu::pit_odg3(9000), Main_menu::pit_odg4(9000);
NizBanke<int> Main_menu::pit_tacan(9000);
NizBanke<std::string> Main_menu::pitanje(400);
NizBanke<std::string> Main_menu::parovi1(400), Main_menu::parovi2(400), Main_menu::parovi3(400),
    Main_menu::parovi4(400), Main_menu::parovi5(400), Main_menu::parovi6(400), Main_menu::parovi7(400),
    Main_menu::parovi8(400), Main_menu::parovi9(400), Main_menu::parovi10(400), Main_menu::parovi11(400),
    Main_menu::parovi12(400), Main_menu::parovi13(400), Main_menu::parovi14(400), Main_menu::parovi15(400),
    Main_menu::parovi16(400);
NizBanke<std::string> Main_menu::asocijacije(1600);

namespace {
const engine::StateReset kReset("Main_menu", [] { Main_menu::ResetState(); });
}  // namespace

NizBanke<std::string>* Main_menu::parovi(int k) {
    static NizBanke<std::string>* const svi[16] = {
        &parovi1, &parovi2,  &parovi3,  &parovi4,  &parovi5,  &parovi6,  &parovi7,  &parovi8,
        &parovi9, &parovi10, &parovi11, &parovi12, &parovi13, &parovi14, &parovi15, &parovi16};
    return k >= 1 && k <= 16 ? svi[k - 1] : nullptr;
}

std::map<std::string, float> Main_menu::PocetnaVremenaTabela() {
    std::map<std::string, float> m;
    for (const char* k : {"sd", "ss", "sm", "su", "md", "ms", "mm", "mu"}) m[k] = -75.0f;
    return m;
}

void Main_menu::ResetState() {
    igrac_ID.clear();
    igrac_ime.clear();
    igrac_Sifra.clear();
    logovanjeTip.clear();
    ulogovanKaoGost = ulogovanBaza = povezanServer = ulogovan = automatskoLogovanje = sakrijSifru = false;
    igracSlikaNova = 0;
    igracSlika = slikaIgracaDefault = slikaIgracaPrazna = Slika{};
    txtTrazimPrijatelja.clear();
    qqlvl.clear();
    qqxp.clear();
    igrac_XPSledeciNivo = 0;
    osvojeniXP = 0;
    server.reset();
    serverPovezan = false;
    vrijemeZahtjev = 0;
    MultiplayerVrsta = 0;
    MultiplayerVrstaID.clear();
    primioPozivZaIgru = {};
    prijateljiOnline.clear();
    prijateljiLista.clear();
    vrijemeIzmedjuPrijatelja = -1;
    zahtjevi.clear();
    listaBlokiranih.clear();
    igraProtivGostiju = true;
    suparnikJeGost = false;
    samostalnaIgra = protivnikNapustio = Napustio = false;
    vrijemePauza = 0;
    vrijemeVecZaustavljeno = singleStartPoslao = multiStartPoslao = zahtjevKoriscen = blokiranjeKoristeno =
        false;
    muzika = efekti = true;
    prvoStartovanje = false;
    bazaAdresaNOVA.clear();
    bazaKey.clear();
    serverAdr.clear();
    serverPrt.clear();
    bazaRijec.clear();
    bazaPrepoznataRijec.clear();
    for (auto* n : {&tvorka, &tvorka_duge, &pit_pitanje, &pit_odg1, &pit_odg2, &pit_odg3, &pit_odg4, &pitanje,
                    &asocijacije}) {
        n->Isprazni();
    }
    for (int k = 1; k <= 16; ++k) parovi(k)->Isprazni();
    pit_tacan.Isprazni();
    ukupan = ukupno_dugi = ukupno_pitanja = ukupno_parova = ukupno_asocijacija = 0;
    tvorkaUcitana = pitaloUcitana = parovUcitana = asocUcitana = false;
    resetovanaStatistika = false;
    statSingleUkupno = statSinglePrekinutih = statMultiUkupno = statMultiPobjeda = statMultiNerjesenih = 0;
    kojaTabela = "single";
    vrijemeTabela = PocetnaVremenaTabela();
    dataTabela.clear();
    dataSlike.clear();
    bannerView = false;
    OglasUcitan = false;
}

std::string Main_menu::DecryptString(const std::string& sifra) {
    return sifrovanje::DecryptString(sifra);
}
std::string Main_menu::EncryptString(const std::string& tekst) {
    return sifrovanje::EncryptString(tekst);
}

Main_menu::Main_menu() = default;

Main_menu::~Main_menu() {
    *ziv_ = false;
}

void Main_menu::awake() {
    Konfiguracija::Osiguraj();
}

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
    Zvuk::Stop(0);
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
    if (primioPozivZaIgru[1] != "1") return;
    primioPozivZaIgru[1] = "0";
    if (poziv) poziv->setActive(true);
    if (pozivTxt) pozivTxt->text().set(primioPozivZaIgru[2]);
    MultiplayerVrstaID = primioPozivZaIgru[3];
    if (!pozivSlika) return;
    if (primioPozivZaIgru[3].size() > 13) {
        auto* servis = Slike ? Slike->getBehaviour<SlanjePrimanjeSlika>() : nullptr;
        if (servis) {
            servis->SkiniSliku(
                [](const Slika& slika, const std::vector<std::string>&, engine::Object* cilj) {
                    if (cilj) slika.PrikaziNa(cilj->image());
                },
                {primioPozivZaIgru[3]}, pozivSlika);
        }
    } else {
        int broj = 0;
        const std::string& tekst = primioPozivZaIgru[5];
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
    if (s.has("ocjena_ocjenio") && s.getInt("ocjena_ocjenio", 1) == 0 && brojOdigranih > 30 && ocjenaPanel) {
        ocjenaPanel->setActive(true);
    }
}

void Main_menu::PokreniCekanje() {
    if (cekajPovezivanjeAktivno) return;
    startRoutine("CekajPovezivanje", CekajPovezivanje());
}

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
}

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
    if (!serverPovezan && (ulogovanBaza || ulogovanKaoGost)) {
        if (SpojiLobi()) povezanServer = true;
        PokreniCekanje();
    }
}
