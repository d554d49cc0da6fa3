#pragma once
// The program-wide state every scene reads and writes, kept in the statics of `Main_menu` for the
// whole process, and the part of the hub's controller that the layers below the hub reach: the
// hub scene's controller (hub::Main_menu) derives from this class and fills it in.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "util/NizBanke.hpp"
#include "util/Slika.hpp"

namespace engine {
class Object;
}
class NoobHub;
class LogovanjeFB;

class Main_menu : public engine::Behaviour {
public:
    // ---- Program-wide state -------------------------------------------------------------

    // Identity and login state.
    static inline std::string igrac_ID;
    static inline std::string igrac_ime;
    static inline std::string igrac_Sifra;
    static inline std::string logovanjeTip;
    static inline bool ulogovanKaoGost = false;
    static inline bool ulogovanBaza = false;
    static inline bool povezanServer = false;
    static inline bool ulogovan = false;
    static inline bool automatskoLogovanje = false;
    static inline bool sakrijSifru = false;
    static inline int igracSlikaNova = 0;
    static inline Slika igracSlika;
    static inline Slika slikaIgracaDefault;
    static inline Slika slikaIgracaPrazna;
    static inline std::string txtTrazimPrijatelja;

    // Level and XP: integer properties over enciphered backing texts.
    static inline std::string qqlvl;
    static inline std::string qqxp;
    static int igrac_Level();
    static void igrac_Level(int vrijednost);
    static int igrac_XP();
    static void igrac_XP(int vrijednost);
    static inline int igrac_XPSledeciNivo = 0;
    static inline int osvojeniXP = 0;
    // The XP threshold of a level; -1 for a level below 1 (which leaves the threshold as it is).
    static int PragZaNivo(int level);
    static void OdrediXP();
    // XP + razlika, never below 0 (a loss of 100 at 40 XP leaves 0).
    static int DodajXP(int razlika);

    // Lobby connection, match mode and invitation.
    static inline std::shared_ptr<NoobHub> server;
    static inline bool serverPovezan = false;
    static inline std::int64_t vrijemeZahtjev = 0;
    // How the next visit to the matchmaking scene pairs the player.
    enum Vrsta : int { SlucajniProtivnik = 1, PozivamPrijatelja = 2, PrihvatamPoziv = 3 };
    static inline int MultiplayerVrsta = 0;
    static inline std::string MultiplayerVrstaID;
    // The slots of the last invitation received in a game (slot 0 unused): "1" while pending,
    // "0" once shown, taken or withdrawn; the inviter's name; the inviter's ID, twice; the avatar.
    enum PozivSlot : std::size_t { PozivCeka = 1, PozivIme = 2, PozivID = 3, PozivID2 = 4, PozivAvatar = 5 };
    static inline std::array<std::string, 6> primioPozivZaIgru{};
    static inline std::vector<std::string> prijateljiOnline;
    static inline std::vector<std::string> prijateljiLista;
    static inline int vrijemeIzmedjuPrijatelja = -1;
    static inline std::map<std::string, std::array<std::string, 2>> zahtjevi;
    static inline std::map<std::string, std::array<std::string, 2>> listaBlokiranih;
    static inline bool igraProtivGostiju = true;
    static inline bool suparnikJeGost = false;

    // Match flags.
    static inline bool samostalnaIgra = false;
    static inline bool protivnikNapustio = false;
    static inline bool Napustio = false;
    static inline bool uPozadini = false;
    // The player left a single-player game through its exit dialog.
    static inline bool Prekinuo = false;
    static inline int vrijemePauza = 0;
    static inline bool vrijemeVecZaustavljeno = false;
    static inline bool singleStartPoslao = false;
    static inline bool multiStartPoslao = false;
    static inline bool zahtjevKoriscen = false;
    static inline bool blokiranjeKoristeno = false;

    // Settings and the once-per-process guard.
    static inline bool muzika = true;
    static inline bool efekti = true;
    static inline bool prvoStartovanje = false;

    // Configuration: cipher texts, deciphered at each use (DecryptString).
    static inline std::string bazaAdresaNOVA;
    static inline std::string bazaKey;
    static inline std::string serverAdr;
    static inline std::string serverPrt;
    static inline std::string bazaRijec;
    static inline std::string bazaPrepoznataRijec;

    // Question banks, 1-based, with their counts and loaded-flags.
    static NizBanke<std::string> tvorka;
    static NizBanke<std::string> tvorka_duge;
    static inline int ukupan = 0;
    static inline int ukupno_dugi = 0;
    static inline bool tvorkaUcitana = false;
    static NizBanke<std::string> pit_pitanje, pit_odg1, pit_odg2, pit_odg3, pit_odg4;
    static NizBanke<int> pit_tacan;
    static inline int ukupno_pitanja = 0;
    static inline bool pitaloUcitana = false;
    static NizBanke<std::string> pitanje;
    static NizBanke<std::string> parovi1, parovi2, parovi3, parovi4, parovi5, parovi6, parovi7, parovi8,
        parovi9, parovi10, parovi11, parovi12, parovi13, parovi14, parovi15, parovi16;
    // parovi(k) is parovik, for k from 1 to 16 (null otherwise).
    static NizBanke<std::string>* parovi(int k);
    static inline int ukupno_parova = 0;
    static inline bool parovUcitana = false;
    static NizBanke<std::string> asocijacije;
    static inline int ukupno_asocijacija = 0;
    static inline bool asocUcitana = false;

    // Statistics and leaderboard caches.
    static inline bool resetovanaStatistika = false;
    static inline int statSingleUkupno = 0, statSinglePrekinutih = 0, statMultiUkupno = 0,
                      statMultiPobjeda = 0, statMultiNerjesenih = 0;
    static inline std::string kojaTabela = "single";
    static std::map<std::string, float> PocetnaVremenaTabela();
    static inline std::map<std::string, float> vrijemeTabela = PocetnaVremenaTabela();
    static inline std::map<std::string, std::string> dataTabela;

    // Pictures and advertising.
    static inline std::map<std::string, Slika> dataSlike;
    static inline bool bannerView = false;  // the bottom banner was made and lives in the ads service
    static inline bool OglasUcitan = false;
    // Defined with the ads service (services/Main_menu_oglas.cpp).
    static void SakrijOglas();
    static void PrikaziOglas();

    // The picture-ready callback of the picture service.
    using TestDelegate = std::function<void(const Slika&, const std::vector<std::string>&, engine::Object*)>;

    // Back to the state of a fresh process (tests).
    static void ResetState();

    // The cipher as the hub hands it to its helpers.
    static std::string DecryptString(const std::string& sifra);
    static std::string EncryptString(const std::string& tekst);

    // ---- Names ------------------------------------------------------------------------

    // Names from outside lose what could break a request or a relay frame.
    static std::string ProvjeriIme(std::string ime);

    // The internet probe: up to 80 characters of the probe page, or the empty text. The HTTP
    // service makes the call (services/Main_menu_internet.cpp).
    static std::string CheckInternet();

    // ---- The hub controller as the layers below it reach it -----------------------------

    // Objects of the hub scene bound by name (null when the layout lacks one).
    engine::Object* jedanIgracButton = nullptr;
    engine::Object* logInButton = nullptr;
    engine::Object* porukaDijalog = nullptr;
    engine::Object* pozivZaPrijateljstvo = nullptr;
    std::shared_ptr<::LogovanjeFB> logovanjeFB;

    virtual void AzurirajDugmice() = 0;
    virtual void PovezivanjeNaServere() = 0;
    virtual void Log_Out() = 0;
    virtual void Log_In_Gost() = 0;
};
