#pragma once
// The leaderboard scene "Tabela": the single-player and the match board, each for the day, week,
// month and all time, five rows a page, the player's own row in yellow with a button that jumps
// to its page. Every reply is kept for 60 s in Main_menu's statics, so switching boards or coming
// back soon costs no request. A reply that arrives after another board or period was chosen is
// cached but not shown; counts and fields from the backend are bounded before they index rows.

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/routine.hpp"
#include "util/Slika.hpp"

namespace engine {
class Object;
}

class Tabela : public engine::Behaviour {
public:
    static void Registruj();

    static constexpr int kRedova = 109;
    static constexpr int kNaStrani = 5;
    static constexpr float kTrajanjeKesa = 60.f;

    void start() override;
    void update() override;
    void onPause(bool paused) override;

    void Rezultati1Igrac();
    void Rezultati2Igraca();
    void DugmeJa();
    void DugmeLijevo();
    void DugmeDesno();
    void SetPeriod(int period);
    void ZvukTipka();

    void KojaTabela();
    void KojiPeriod();
    void PopuniTabelu(int prvi);
    // Reads a leaderboard reply into the rows; what does not fit the format is left empty.
    void Procitaj(const std::string& odgovor);
    static bool RedakRezultata(std::string_view tekst);

    engine::Object* btnIzadji = nullptr;
    engine::Object* btn1Igrac = nullptr;
    engine::Object* btn2Igraca = nullptr;
    engine::Object* btnLijevo = nullptr;
    engine::Object* btnDesno = nullptr;
    engine::Object* btnJa = nullptr;
    // The period buttons, day to all time.
    static constexpr const char* kPeriodi[4] = {"btnDan", "btnSedmica", "btnMjesec", "btnSveVrijeme"};
    std::array<engine::Object*, 4> btnPeriod{};
    std::array<engine::Object*, kNaStrani + 1> txtRBroj{}, txtIme{}, txtPoeni{};
    std::array<engine::Object*, kNaStrani> slika{};
    engine::Object* txtMojRezultat = nullptr;
    engine::Object* txtNajboljiRezultat = nullptr;
    engine::Object* skidamPodatke = nullptr;
    std::string pocetnaSlika;

    std::array<std::string, kRedova + 1> tabelaRB, tabelaID, tabelaIme, tabelaPoeni, tabelaSlika;
    int tabelaDuzina = 0;
    int tabelaPozicija = 0;
    int jaPozicija = 105;
    std::string tabTabela = "s";
    std::string tabPeriod = "d";
    int kojiPeriod = 1;
    int brojac = 0;

private:
    engine::Routine SkiniTabelu(int izbor);
    void SkiniFBSliku(const Slika& s, int mjesto, int stamp);
    // Raised by every board or period choice; only the routine of the latest choice shows its reply.
    int izbor_ = 0;
    bool izlazim_ = false;
};
