#include "net/Multiplayer.hpp"

#include <cmath>

#include "net/NoobHub.hpp"
#include "net/Pomocnici.hpp"
#include "net/Poruka.hpp"
#include "platform/ads/ads.hpp"
#include "platform/config/config.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "util/Objekti.hpp"
#include "util/SifrovaniBroj.hpp"

namespace {

constexpr double kPollMeca = 0.02;
constexpr double kPollLobija = 0.2;
constexpr double kPokusaj = 10.0;

engine::Object* nadji(const char* ime) {
    return engine::find(ime);
}

using objekti::napisi;
using objekti::prikazi;

std::string mojID() {
    return Main_menu::igrac_ID;
}

}  // namespace

// A number outside 1 to 4, zero included, gives the widest range.
int Multiplayer::RasponPokusaja(int pokusaj) {
    switch (pokusaj) {
        case 1:
            return 1;
        case 2:
            return 3;
        case 3:
            return 7;
        case 4:
            return 11;
        default:
            return 30;
    }
}

// Counts attempts up to 5 and stays there, so repeated requests ask for ranges 1, 3, 7, 11, 30, 30
// and so on. With ten seconds between them the widest range is reached after about 40 seconds. A
// restart goes back to attempt 1.
int Multiplayer::OdrediTrazeniNivoProtivnika(bool restart) {
    const int pokusaj = restart ? 1 : std::min(brojPokusaja + 1, 5);
    brojPokusaja = pokusaj;
    return RasponPokusaja(pokusaj);
}

void Multiplayer::start() {
    // Hub banner away, this scene's own medium rectangle at the top.
    Main_menu::SakrijOglas();
    const std::string jedinica = platform::config().getString("matchBannerUnit", "kviz-multiplayer-banner");
    bannerView =
        platform::ads().createBanner(jedinica, platform::kMediumRectangle, platform::AdPosition::Top);
    if (bannerView) bannerView->show();

    pozicijaIgraca = nadji("PozicijaIgraca");
    if (pozicijaIgraca) pozicijaIgraca->setPosition(0, engine::screenHeight() >= 960 ? 60.f : 0.f);

    // A new match never starts alone, also when the last one was left for an invitation.
    Main_menu::samostalnaIgra = false;
    vrijeme_akt = false;
    vrijeme = 6;
    sobaMultiplayer = std::string();
    primioIme = false;
    nasaoProtivnika = false;
    serverPovezan2 = false;
    brojPokusaja = 0;
    dozvoliGoste = Main_menu::igraProtivGostiju || Main_menu::ulogovanKaoGost;

    igrac.NulirajPoene();
    igrac.ID = mojID();
    igrac.Ime = Main_menu::igrac_ime;
    igrac.Slika = Main_menu::igracSlika;

    poruka_txt = nadji("Poruka");
    vrijeme_txt = nadji("Vrijeme");
    igrac1_txt = nadji("Igrac1_Text");
    igrac2_txt = nadji("Igrac2_Text");
    igrac1_slika = nadji("Igrac1_Slika");
    igrac2_slika = nadji("Igrac2_Slika");
    txtLevel1 = nadji("txtLevel1");
    txtLevel2 = nadji("txtLevel2");
    slikaLevelIgrac = nadji("SlikaLevel1");
    slikaLevelSuparnik = nadji("SlikaLevel2");
    panel = nadji("Panel");
    odustao = nadji("Odustao");
    dugme = nadji("Button");
    verzijaPozadina = nadji("VerzijaPozadina");
    if (dugme) dugme->button().onClick([this] { dugme_click(); });
    if (engine::Object* v = nadji("VerzijaButton")) v->button().onClick([this] { VerzijaButtonClick(); });
    prikazi(panel, false);
    prikazi(odustao, false);
    prikazi(verzijaPozadina, false);

    server2 = std::make_shared<NoobHub>();
    serverPovezan2 = server2->setupSocket();
    server2->clearData();
    poruke.clear();
    porukePrimljene.clear();
    if (!serverPovezan2) return;

    const std::string id = mojID();
    switch (Main_menu::MultiplayerVrsta) {
        case Main_menu::SlucajniProtivnik:
            napisi(poruka_txt, "Tražim\nprotivnika...");
            server2->subscribe("MPRn|" + id);
            invokeRepeating("ReceiveData", 0.001, kPollMeca, [this] { ReceiveData(); });
            PosaljiTrazenje(false);
            invokeRepeating("PokusajOpet", kPokusaj, kPokusaj, [this] { PokusajOpet(); });
            break;
        case Main_menu::PozivamPrijatelja:
        case Main_menu::PrihvatamPoziv: {
            const bool poziva = Main_menu::MultiplayerVrsta == Main_menu::PozivamPrijatelja;
            napisi(poruka_txt,
                   poziva ? "Čekam da prijatelj\nprihvati (odbije) igru" : "Čekam\npočetak igre...");
            igrac.StranaTxt = poziva ? "Server" : "Client";
            igrac.Strana = poziva;
            igrac.Level = std::to_string(Main_menu::igrac_Level());
            igrac.Suparnik_ID = Main_menu::MultiplayerVrstaID;
            UdjiUSobu(poziva ? id + Main_menu::MultiplayerVrstaID : Main_menu::MultiplayerVrstaID + id);
            invokeRepeating("ReceiveDataServer1", 0.001, kPollLobija, [this] { ReceiveDataServer1(); });
            break;
        }
        default:
            break;
    }
}

// Each call advances the attempt counter through OdrediTrazeniNivoProtivnika. Player 77 at level 8
// sends "MO|77|8|1" first and "MO|77|8|3" ten seconds later.
void Multiplayer::PosaljiTrazenje(bool restart) {
    const int raspon = OdrediTrazeniNivoProtivnika(restart);
    server2->sendData("MO|" + mojID() + "|" + std::to_string(Main_menu::igrac_Level()) + "|" +
                      std::to_string(raspon));
}

// The room name is set before subscribing so that the connection recognises the room at once. The
// "Tu" line follows the subscription and prompts those in the room to send their identity. The old
// room poll is cancelled first, so a second entry does not double it.
void Multiplayer::UdjiUSobu(const std::string& soba) {
    sobaMultiplayer = soba;
    server2->subscribe(soba + "|" + mojID());
    server2->sendData("Tu|" + mojID());
    cancelInvoke("ReceiveDataIgra");
    invokeRepeating("ReceiveDataIgra", 0.001, kPollMeca, [this] { ReceiveDataIgra(); });
}

// The next attempt leaves the room if the identity exchange has not completed by then. Counted
// from the pairing, not from the last attempt, so a pairing made just before an attempt is due
// is not left a moment later while the opponent's identity is on its way (the opponent would
// start the countdown and go on to the first game alone).
void Multiplayer::DajVremenaZaIme() {
    cancelInvoke("PokusajOpet");
    invokeRepeating("PokusajOpet", kPokusaj, kPokusaj, [this] { PokusajOpet(); });
}

// Gives up the current pairing, if there is one, and returns to the search channel. Both polls are
// cancelled because either may be running, and only the search poll starts again. The level range
// widens with this request too.
void Multiplayer::PokusajOpet() {
    if (!server2) return;
    cancelInvoke("ReceiveData");
    cancelInvoke("ReceiveDataIgra");
    nasaoProtivnika = false;
    primioIme = false;
    sobaMultiplayer = std::string();
    server2->subscribe("MPRn|" + mojID());
    invokeRepeating("ReceiveData", 0.001, kPollMeca, [this] { ReceiveData(); });
    PosaljiTrazenje(false);
}

// Refuses blocked players, a pairing with oneself and a second pairing while one stands. Two
// guests or two registered players go together; a mixed pair needs dozvoliGoste. Both IDs are
// checked against the block list, so it does not matter which one is the own.
bool Multiplayer::PrihvatiPar(const std::string& a, const std::string& b) const {
    if (Main_menu::listaBlokiranih.count(a) || Main_menu::listaBlokiranih.count(b)) return false;
    if (a == b || nasaoProtivnika) return false;
    const bool gostA = poruka::JeGost(a), gostB = poruka::JeGost(b);
    return gostA == gostB || dozvoliGoste;
}

void Multiplayer::ReceiveData() {
    if (!serverPovezan2 || !server2) return;
    server2->receiveData();
    // The batch is taken out first, so handling a line cannot disturb the list being walked.
    const auto linije = std::move(server2->poruke);
    server2->poruke.clear();
    const std::string id = mojID();
    for (const auto& linija : linije) {
        const auto p = poruka::Podijeli(linija, '|');
        // The order of the IDs decides the sides. "MPo|77|88|r5" makes 77 the "Server" side with
        // opponent 88, and makes 88 the "Client" side with opponent 77; both enter room r5. A
        // pairing of other players or one with no room name is passed over.
        if (p[0] == "MPo" && p.size() >= 4 && !p[3].empty() && (p[1] == id || p[2] == id)) {
            if (!PrihvatiPar(p[1], p[2])) continue;
            const bool prvi = p[1] == id;
            igrac.StranaTxt = prvi ? "Server" : "Client";
            igrac.Strana = prvi;
            igrac.Level = std::to_string(Main_menu::igrac_Level());
            igrac.Suparnik_ID = prvi ? p[2] : p[1];
            // The search poll must stop before the room poll starts, or it would take room lines
            // off the same connection and lose them.
            cancelInvoke("ReceiveData");
            nasaoProtivnika = true;
            UdjiUSobu(p[3]);
            DajVremenaZaIme();
            return;  // the rest of the lines belong to the room
        }
        // A room notice joins the room named at pairing; with no room named it would subscribe
        // to the empty channel with a side left from an earlier match, so it is ignored then.
        if (p[0] == "Hi" && p.size() >= 2 && p[1] != id && !nasaoProtivnika && sobaMultiplayer &&
            !sobaMultiplayer->empty()) {
            cancelInvoke("ReceiveData");
            nasaoProtivnika = true;
            server2->subscribe(*sobaMultiplayer + "|" + id);
            server2->sendData("Tu|" + id);
            invokeRepeating("ReceiveDataIgra", 0.001, kPollMeca, [this] { ReceiveDataIgra(); });
            DajVremenaZaIme();
        }
    }
}

// Reads the room until the first game loads. Lines split by '|' belong to the set-up, while lines
// with '#' are game messages from an opponent who is already ahead; these are kept in the inbox
// for the game scene.
void Multiplayer::ReceiveDataIgra() {
    if (!serverPovezan2 || !server2) return;
    server2->receiveData();
    const auto linije = std::move(server2->poruke);
    server2->poruke.clear();
    const std::string id = mojID();
    const std::string& suparnik = igrac.Suparnik_ID;
    for (const auto& linija : linije) {
        const auto p = poruka::Podijeli(linija, '|');
        const bool odSuparnika = p.size() >= 2 && p[1] != id && p[1] == suparnik;
        if (p[0] == "Tu") {
            // Any "Tu" is answered, also one's own if it comes back. Repeated answers do no harm,
            // since the receiver takes the first valid identity and ignores later ones.
            server2->sendData("Ime|" + id + "|" + Main_menu::igrac_ime + "|" +
                              std::to_string(Main_menu::igrac_Level()) + "|" +
                              std::to_string(Main_menu::igracSlikaNova));
        } else if (p[0] == "Ime") {
            // The identity must come from the paired opponent, be the first one and carry five
            // fields with a readable avatar number. A rejected line leaves the retry timer
            // running, so a room without a valid identity is left again.
            if (!odSuparnika || primioIme || p.size() < 5) continue;
            const auto avatar = poruka::Broj(p[4]);
            if (!avatar) continue;
            igrac.Suparnik_ID = p[1];
            igrac.Suparnik_Ime = p[2];
            igrac.SuparnikLevel = p[3];
            igrac.Suparnik_Slika_Nova = *avatar;
            primioIme = true;
            // From here the pairing holds; a later retry would pull the player out of the room
            // during the countdown.
            cancelInvoke("PokusajOpet");
            Main_menu::suparnikJeGost = poruka::JeGost(p[1]);
            Pocetak();
        } else if (p[0] == "Od" || p[0] == "IZ") {
            if (odSuparnika) startRoutine("Odustao", Odustao());
        } else if (p[0] == "PrOd") {
            if (odSuparnika) startRoutine("PrijateljPrekinuo", PrijateljPrekinuo());
        } else if (linija.find('#') != std::string::npos) {
            const auto h = poruka::Podijeli(linija, '#');
            // The sender's ID is dropped once checked: "Odg#88#3" is stored as "Odg#3", the form
            // PrimiPoruku reads.
            if (h.size() >= 3 && h[1] == suparnik && h[1] != id) poruke.push_back(h[0] + "#" + h[2]);
        }
    }
}

void Multiplayer::ReceiveDataServer1() {
    if (!Main_menu::server) return;
    Main_menu::server->receiveData();
    const auto linije = std::move(Main_menu::server->poruke);
    Main_menu::server->poruke.clear();
    const std::string id = mojID();
    for (const auto& linija : linije) {
        const auto p = poruka::Podijeli(linija, '|');
        const bool odbio = p[0] == "OdPr" && p.size() >= 3 && p[1] != id && p[2] == id;
        // The invitation taken here was withdrawn meanwhile: the inviter has left the room this
        // player is waiting in.
        const bool povukao = p[0] == "CnGmZ" && Main_menu::MultiplayerVrsta == Main_menu::PrihvatamPoziv &&
                             !primioIme && p.size() >= 3 && p[1] == Main_menu::MultiplayerVrstaID &&
                             p[2] == id;
        if (odbio || povukao) startRoutine("PrijateljPrekinuo", PrijateljPrekinuo());
    }
}

// Chooses the opponent's picture: the default one for a guest, a downloaded one for a long ID,
// otherwise the avatar with the number received. Only the download is asynchronous, and there the
// countdown waits, because PrikaziStrane runs from the callback.
void Multiplayer::Pocetak() {
    const std::string& sid = igrac.Suparnik_ID;
    if (Main_menu::suparnikJeGost) {
        suparnikSlika = Main_menu::slikaIgracaDefault;
    } else if (pomocnici::DugiID(sid)) {
        // The player may leave the scene before the picture arrives. The callback therefore holds
        // a checked reference instead of this, and does nothing once the scene is gone.
        auto ziv = refTo(this);
        pomocnici::SlikaSaMreze(sid, [ziv](const Slika& s) {
            if (ziv) ziv->SkiniFBSliku(s);
        });
        return;
    } else {
        suparnikSlika = pomocnici::Avatar(igrac.Suparnik_Slika_Nova);
    }
    igrac.Suparnik_Slika = suparnikSlika;
    PrikaziStrane();
}

void Multiplayer::SkiniFBSliku(const Slika& slika) {
    suparnikSlika = slika;
    igrac.Suparnik_Slika = slika;
    PrikaziStrane();
}

// The player with Strana set stands on the left. It is true on one device of a pair and false on
// the other, so both screens show the same arrangement. Guests get no level badge. Setting
// vrijeme_akt at the end lets update begin the countdown.
void Multiplayer::PrikaziStrane() {
    const Slika moja = Main_menu::igracSlika;
    const bool ja_lijevo = igrac.Strana;
    auto strana = [](engine::Object* ime, engine::Object* slika, engine::Object* nivo, engine::Object* znacka,
                     const std::string& i, const Slika& s, const std::string& l, bool gost) {
        napisi(ime, i);
        if (slika) s.PrikaziNa(slika->image());
        napisi(nivo, l);
        prikazi(znacka, !gost);
    };
    const bool jaGost = Main_menu::ulogovanKaoGost, onGost = Main_menu::suparnikJeGost;
    if (ja_lijevo) {
        strana(igrac1_txt, igrac1_slika, txtLevel1, slikaLevelIgrac, igrac.Ime, moja, igrac.Level, jaGost);
        strana(igrac2_txt, igrac2_slika, txtLevel2, slikaLevelSuparnik, igrac.Suparnik_Ime, suparnikSlika,
               igrac.SuparnikLevel, onGost);
    } else {
        strana(igrac1_txt, igrac1_slika, txtLevel1, slikaLevelIgrac, igrac.Suparnik_Ime, suparnikSlika,
               igrac.SuparnikLevel, onGost);
        strana(igrac2_txt, igrac2_slika, txtLevel2, slikaLevelSuparnik, igrac.Ime, moja, igrac.Level, jaGost);
    }
    prikazi(panel, true);
    prikazi(poruka_txt, false);
    vrijeme_akt = true;
}

void Multiplayer::update() {
    if (!vrijeme_akt) return;
    vrijeme -= engine::deltaTime();
    // Cutting the fraction shows 5 for 5.98 and 0 for anything below 1. In that last second the
    // leave button is locked, and at zero the game loads.
    napisi(vrijeme_txt, std::to_string(static_cast<int>(std::trunc(vrijeme))));
    if (vrijeme < 1 && dugme) dugme->button().interactable = false;
    if (vrijeme <= 0) UcitajIgru();
}

void Multiplayer::UcitajIgru() {
    UkloniBaner();
    // Stops the countdown, so a further update before the scene changes does not load the game
    // again.
    vrijeme_akt = false;
    stopAllRoutines();
    engine::loadScene(prvaIgraMeca);
}

// Every way out of the scene may call this, and onDestroy calls it once more; after the first call
// the pointer is empty and the rest is skipped.
void Multiplayer::UkloniBaner() {
    if (!bannerView) return;
    bannerView->hide();
    platform::ads().destroyBanner(bannerView);
    bannerView = nullptr;
}

// The opponent withdrew from the room. The notice stays for two seconds with the polls, the retry
// and the countdown stopped, then the pairing state is cleared and the search begins anew at the
// narrowest range. The clock goes back to 6 for the next pairing.
engine::Routine Multiplayer::Odustao() {
    prikazi(odustao, true);
    vrijeme_akt = false;
    cancelInvoke("ReceiveData");
    cancelInvoke("PokusajOpet");
    cancelInvoke("ReceiveDataIgra");
    co_await engine::seconds(2);
    prikazi(odustao, false);
    prikazi(panel, false);
    prikazi(poruka_txt, true);
    primioIme = false;
    nasaoProtivnika = false;
    sobaMultiplayer = std::string();
    vrijeme = 6;
    if (server2) server2->subscribe("MPRn|" + mojID());
    co_await engine::seconds(0.5);
    // server2 is tested again after the wait, because leaving or pausing the scene in the meantime
    // sets it to null.
    if (!server2) co_return;
    PosaljiTrazenje(true);
    invokeRepeating("ReceiveData", 0.001, kPollMeca, [this] { ReceiveData(); });
    invokeRepeating("PokusajOpet", kPokusaj, kPokusaj, [this] { PokusajOpet(); });
}

// A friend match has nobody else to search for, so after the two-second notice the player returns
// to the menu.
engine::Routine Multiplayer::PrijateljPrekinuo() {
    UkloniBaner();
    prikazi(odustao, true);
    prikazi(panel, false);
    prikazi(poruka_txt, false);
    vrijeme_akt = false;
    if (dugme) dugme->button().interactable = false;
    co_await engine::seconds(2);
    engine::loadScene("Pocetni_meni");
}

void Multiplayer::dugme_click() {
    Zvuk::Play(Zvuk::Tipka);
    UkloniBaner();
    const std::string id = mojID();
    if (server2) {
        if (Main_menu::MultiplayerVrsta == Main_menu::SlucajniProtivnik) {
            server2->send("Od|" + id);
        } else {
            if (Main_menu::server)
                Main_menu::server->sendData("CnGmZ|" + id + "|" + Main_menu::MultiplayerVrstaID);
            server2->send("PrOd|" + id);
        }
        server2->send("IZ#" + id + "#0");
        server2->closeSocket();
    }
    server2 = nullptr;
    engine::loadScene("Pocetni_meni");
}

void Multiplayer::VerzijaButtonClick() {
    Zvuk::Play(Zvuk::Tipka);
    UkloniBaner();
    stopAllRoutines();
    vrijeme_akt = false;
    engine::loadScene("Pocetni_meni");
}

void Multiplayer::onPause(bool paused) {
    const std::string id = mojID();
    if (paused) {
        UkloniBaner();
        const bool prijatelj = Main_menu::MultiplayerVrsta == Main_menu::PozivamPrijatelja ||
                               Main_menu::MultiplayerVrsta == Main_menu::PrihvatamPoziv;
        if (prijatelj && Main_menu::server) {
            Main_menu::server->send("CnGmZ|" + id + "|" + Main_menu::MultiplayerVrstaID);
        }
        if (server2) {
            server2->send((prijatelj ? "PrOd|" : "Od|") + id);
            server2->send("IZ#" + id + "#0");
        }
        stopAllRoutines();
        cancelInvoke();
        vrijeme_akt = false;
        if (server2) server2->closeSocket();
        server2 = nullptr;
        pomocnici::ZatvoriLobi();
        return;
    }
    pomocnici::PonovoSpojiLobi();
    engine::loadScene("Pocetni_meni");
}

void Multiplayer::onDestroy() {
    UkloniBaner();
}
