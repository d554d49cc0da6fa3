#pragma once
// The hub scene "Pocetni_meni": the controller is the scene component of the object "Main Camera";
// a new one is made at every visit of the hub, while the program-wide state it inherits lives for
// the whole process.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hub/OcjenaPrefs.hpp"
#include "platform/engine/routine.hpp"
#include "services/Baza.hpp"
#include "state/Main_menu.hpp"
#include "util/Slika.hpp"
#include "util/Util.hpp"

namespace engine {
class Object;
}
class NoobHub;
class LogovanjeFB;
class AvatariHolder;
class SlanjePrimanjeSlika;

namespace hub {

class Main_menu : public ::Main_menu {
public:
    Main_menu();
    ~Main_menu() override;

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
    engine::Object* avatariHolder = nullptr;
    engine::Object* Slike = nullptr;
    std::vector<engine::Object*> prijateljiPrefab;

    // Menu state and binding.
    void inicijalizacija();
    void AzurirajDugmice() override;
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
    void PovezivanjeNaServere() override;
    void Log_Out() override;
    void Log_In();
    void Log_In_Gost() override;
    void LogInGost_Click();
    // The own-picture button: an account's player picks another avatar.
    void SlikaClick();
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
    engine::Object* dvaIgracaButton = nullptr;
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
    engine::Object* porukaTekst = nullptr;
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

    void ReceiveData();
    void ZahtjevZaBrojIgraca();
    void SkiniPozivSliku(const Slika& slika);
    void PrihvatiPozivClick();
    void OdbijPozivClick();
    void OtvoriPrijatelje();
    void ZatvoriPrijateljeClick();
    engine::Routine SkiniListuPrijatelja();
    void OsvjeziPrijatelje();
    // How long an asked friends list waits for the relay's online list before it goes on without.
    static constexpr double kCekanjeOnlineListe = 1.5;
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
    // The friends download when the relay leaves the online list unanswered (see OsvjeziPrijatelje).
    engine::Routine PrijateljiBezOnlineListe();
    std::shared_ptr<bool> ziv_ = std::make_shared<bool>(true);
    bool cekamOnlineListu_ = false;
};

}  // namespace hub
