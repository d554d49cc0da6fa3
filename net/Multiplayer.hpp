#pragma once
// The matchmaking scene "Multiplayer" and the statics of the current match. The scene opens the
// match connection, pairs the player (random opponent, inviting a friend, accepting an
// invitation), exchanges identities in the room, counts down and loads the first game. The
// statics (match record, match connection, room name, game inbox) outlive the scene and belong to
// the match until the next visit resets them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/state_reset.hpp"
#include "util/Igrac.hpp"
#include "util/Slika.hpp"

class NoobHub;

namespace engine {
class Object;
}
namespace platform {
class Banner;
}

class Multiplayer : public engine::Behaviour {
public:
    // The match record: one for the whole run, zeroed and filled at each match set-up.
    static inline Igrac igrac;
    // The game the scene opens once the players are paired; the whole program keeps it.
    static inline std::string prvaIgraMeca = "Tvorka_multi";
    // The match connection (matchmaking channel, then the room); none outside a match.
    static inline std::shared_ptr<NoobHub> server2;
    static inline bool serverPovezan2 = false;
    // The game inbox ("<header>#<payload>", taken entries "0#0") and the raw lines delivered to it.
    static inline std::vector<std::string> poruke;
    static inline std::vector<std::string> porukePrimljene;
    // The room of the current match: unset before the first visit, empty while searching.
    static inline std::optional<std::string> sobaMultiplayer;

    // The level range of each search attempt.
    static int RasponPokusaja(int pokusaj);

    void start() override;
    void update() override;
    void onPause(bool paused) override;
    void onDestroy() override;

    // Scene state, read by tests and the screen.
    float vrijeme = 6;
    bool vrijeme_akt = false;
    bool nasaoProtivnika = false;
    bool primioIme = false;
    int brojPokusaja = 0;
    bool dozvoliGoste = false;

    int OdrediTrazeniNivoProtivnika(bool restart);

private:
    void ReceiveData();
    void ReceiveDataIgra();
    void ReceiveDataServer1();
    void PokusajOpet();
    void UdjiUSobu(const std::string& soba);
    void DajVremenaZaIme();
    void PosaljiTrazenje(bool restart);
    void Pocetak();
    void PrikaziStrane();
    void SkiniFBSliku(const Slika& slika);
    engine::Routine Odustao();
    engine::Routine PrijateljPrekinuo();
    void dugme_click();
    void VerzijaButtonClick();
    void UcitajIgru();
    void UkloniBaner();
    bool PrihvatiPar(const std::string& a, const std::string& b) const;

    engine::Object* poruka_txt = nullptr;
    engine::Object* vrijeme_txt = nullptr;
    engine::Object* igrac1_txt = nullptr;
    engine::Object* igrac2_txt = nullptr;
    engine::Object* igrac1_slika = nullptr;
    engine::Object* igrac2_slika = nullptr;
    engine::Object* txtLevel1 = nullptr;
    engine::Object* txtLevel2 = nullptr;
    engine::Object* slikaLevelIgrac = nullptr;
    engine::Object* slikaLevelSuparnik = nullptr;
    engine::Object* panel = nullptr;
    engine::Object* odustao = nullptr;
    engine::Object* dugme = nullptr;
    engine::Object* pozicijaIgraca = nullptr;
    engine::Object* verzijaPozadina = nullptr;
    std::shared_ptr<platform::Banner> bannerView;
    Slika suparnikSlika;
    bool ucitava_ = false;

    static inline const engine::StateReset resetMeca_{"Multiplayer.mec", [] {
                                                          igrac = Igrac();
                                                          server2 = nullptr;
                                                          serverPovezan2 = false;
                                                          poruke.clear();
                                                          porukePrimljene.clear();
                                                          sobaMultiplayer.reset();
                                                      }};
};
