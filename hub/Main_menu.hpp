#pragma once
// The hub scene "Pocetni_meni" and the program-wide state every scene reads and writes. The
// controller is the scene component of the object "Main Camera"; a new one is made at every
// visit of the hub, while the statics below live for the whole process.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hub/Baza.hpp"
#include "hub/NizBanke.hpp"
#include "hub/OcjenaPrefs.hpp"
#include "hub/Slika.hpp"
#include "hub/Util.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/routine.hpp"

namespace engine {
class Object;
}
class NoobHub;
class LogovanjeFB;
class AvatariHolder;
class SlanjePrimanjeSlika;

class Main_menu : public engine::Behaviour {
public:
    Main_menu();
    ~Main_menu() override;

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
    static inline int MultiplayerVrsta = 0;
    static inline std::string MultiplayerVrstaID;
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

    // ---- The hub controller -----------------------------------------------------------

    void awake() override;
    void start() override;
    void update() override;
    void onPause(bool paused) override;
    void onDestroy() override;

    int verzijaIgre = 32;
    int verzijaServera = 0;
    bool cekajPovezivanjeAktivno = false;
    int brojOdigranih = 0;
    engine::RoutineId kaznaOdbr = 0;
    Util util;
    Baza baza;
    OcjenaPrefs ocjenaPrefs;
    std::shared_ptr<::LogovanjeFB> logovanjeFB;
    engine::Object* avatariHolder = nullptr;
    engine::Object* Slike = nullptr;
    std::vector<engine::Object*> prijateljiPrefab;

    // Menu state and binding.
    void inicijalizacija();
    void AzurirajDugmice();
    void OdrediVelicinuPolja();
    // The keyboard canvas scale for a screen: 1 up to the ratio 1.78, else 1.78 / ratio, both
    // rounded to two decimals.
    static float VelicinaPolja(int sirina, int visina);

    // Menu handlers.
    void Pokreni_single();
    void Pokreni_multiplayer();
    void SlucajniBtnClick();
    void OdustaniBtnClick();
    void PrijateljBtnClick();
    void Tabela();
    void PomocButtonClick();
    void StatistikaButtonClick();
    void UpdateClickDa();
    void UpdateClickNe();
    void muzikaBtnClick(bool ukljuceno);
    void efektiBtnClick(bool ukljuceno);
    void tglProtivGostijuClick(bool ukljuceno);
    void ShareBtnClick();
    void IzlazakDaClick();
    void IzlazakNeClick();
    void ZvukTipka();

    // Identity entries used by the menu and the start step.
    void PovezivanjeNaServere();
    void Log_Out();
    void Log_In();
    void Log_In_Gost();
    void LogInGost_Click();
    void LogInFBClick();
    engine::Routine UlogujSe();

    // Connection wait.
    engine::Routine CekajPovezivanje();
    void PokreniCekanje();

    // Quit penalty and rewarded video.
    void KaznaProvjera();
    void KaznaClick();
    engine::Routine KaznaOdbrojavanje(double a);
    void OdgledajReklamu();
    void UcitajOglas();
    void NagradiOglas();
    void FailedOglas();
    void ZatvorenOglas();

    // Rating prompt.
    void PrikaziOcjenu();

    // Objects bound by name (null when the layout lacks one).
    engine::Object* jedanIgracButton = nullptr;
    engine::Object* dvaIgracaButton = nullptr;
    engine::Object* logInButton = nullptr;
    engine::Object* logOutButton = nullptr;
    engine::Object* tabelaButton = nullptr;
    engine::Object* profilSlika = nullptr;
    engine::Object* zavjesa = nullptr;  // "Image"
    engine::Object* imeIgraca = nullptr;
    engine::Object* online = nullptr;
    engine::Object* izlazak = nullptr;
    engine::Object* izborMulti = nullptr;
    engine::Object* poziv = nullptr;
    engine::Object* pozivSlika = nullptr;
    engine::Object* pozivTxt = nullptr;
    engine::Object* pomocButton = nullptr;
    engine::Object* statistikaButton = nullptr;
    engine::Object* imgLevel = nullptr;
    engine::Object* txtLevel = nullptr;
    engine::Object* statistikaShadow = nullptr;
    engine::Object* update_ = nullptr;  // "Update"
    engine::Object* shareButton = nullptr;
    engine::Object* prijatelji = nullptr;
    engine::Object* btnPrijatelji = nullptr;
    engine::Object* txtNemaPrijatelja = nullptr;
    // Set on the hub in the scene.
    engine::Object* muzikaToggle = nullptr;
    engine::Object* efektiToggle = nullptr;
    engine::Object* gostiToggle = nullptr;
    engine::Object* slikaButton = nullptr;
    engine::Object* tastaturaCanvas = nullptr;
    engine::Object* tastaturaGost = nullptr;
    engine::Object* porukaDijalog = nullptr;
    engine::Object* porukaTekst = nullptr;
    engine::Object* pozivZaPrijateljstvo = nullptr;
    engine::Object* ListaPretragePrijatelja = nullptr;
    engine::Object* ocjenaPanel = nullptr;
    engine::Object* kaznaImg = nullptr;
    engine::Object* kaznaTxt = nullptr;
    engine::Object* oglasDugme = nullptr;
    engine::Object* oglasDugmeText = nullptr;
    engine::Object* OglasNijeUcitan = nullptr;

    // The built-in avatar of a number (the avatar set on "Avatari").
    Slika Avatar(int broj) const;

    // Shows a failure message in the hub's message box.
    void PrikaziPoruku(const std::string& tekst);

    // ---- Lobby, friends and invitations (Main_menu_lobi.cpp, Main_menu_prijatelji.cpp) ----

    // The internet probe: up to 80 characters of the probe page, or the empty text.
    static std::string CheckInternet();
    void ReceiveData();
    void ZahtjevZaBrojIgraca();
    void SkiniPozivSliku(const Slika& slika);
    void PrihvatiPozivClick();
    void OdbijPozivClick();
    void OtvoriPrijatelje();
    void ZatvoriPrijateljeClick();
    engine::Routine SkiniListuPrijatelja();
    void PrijateljiLista();
    void KreirajPrijatelja(const std::string& ID, const std::string& ime, const std::string& slika,
                           bool online);
    void PrijateljIzabranClick(const std::string& ID);
    void PrijateljDeleteClick(const std::string& ID, const std::string& ime, const std::string& slika);
    void BrisanjeDaClick(const std::string& ID);
    engine::Routine BrisanjePrijatelja(std::string ID);
    void UnistiPrijatelje();

private:
    void PrikaziXP(bool vidljivo);
    void VeziDugme(engine::Object* dugme, std::function<void()> handler);
    void PrikaziPozivZaIgru();
    bool SpojiLobi();
    std::shared_ptr<bool> ziv_ = std::make_shared<bool>(true);
};
