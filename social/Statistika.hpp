#pragma once
// The statistics scene "Statistika": the player's picture, name, level and XP, and the counts the
// backend keeps (series played and broken off, matches played, won, drawn and lost). The counts
// are fetched once and kept in Main_menu's statics until the next series, match or log-out makes
// them stale. The scene also holds the identifier window and the block list panel.

#include <string>

#include "platform/engine/behaviour.hpp"
#include "services/Baza.hpp"

namespace engine {
class Object;
}

class Statistika : public engine::Behaviour {
public:
    static void Registruj();

    void start() override;
    void update() override;
    void onPause(bool paused) override;

    void SlikaClick();
    void IdOKClick();
    void ZvukTipka();
    void Rezultat(const std::string& odgovor);
    void PrikaziStatistiku();

    // What the identifier window shows of a device identifier: its start only.
    static std::string SkraceniID(const std::string& id);

    engine::Object* ID_Prozor = nullptr;
    engine::Object* ID_Txt = nullptr;
    engine::Object* porukaDijalog = nullptr;
    engine::Object* btnListaBlokiranih = nullptr;
    engine::Object* skidamPodatke = nullptr;
    Baza baza;

private:
    void Napisi(const char* ime, const std::string& tekst);
    bool izlazim_ = false;
};
