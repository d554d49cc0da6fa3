#pragma once
// The question board both quiz scenes carry: the question text, four answer buttons with their
// texts, marks and glows, the skip button, the drawn question and the played-item memory. Okvir is
// the scene's frame (the single-player frame or the match room layer). The memory is saved
// whenever the scene is left, by whatever way.

#include <array>
#include <string>
#include <vector>

#include "net/GameSceneFrame.hpp"
#include "net/MatchRoomLayer.hpp"
#include "platform/engine/backend.hpp"
#include "platform/engine/routine.hpp"

namespace engine {
class Object;
}

template <class Okvir>
class PitaloTabla : public Okvir {
public:
    // The question state.
    int broj_pitanja = 0;
    std::array<std::string, 5> odgovor{};
    int tacan = 0;
    std::vector<std::string> Birano;
    // The questions of this quiz (drawn here or sent by the opponent): none comes twice.
    std::vector<int> ovajKviz;

    engine::Object* pitanje_txt = nullptr;
    engine::Object* dalje_button = nullptr;
    std::array<engine::Object*, 5> odgovor_button{};
    std::array<engine::Object*, 5> odgovor_txt{};
    std::array<engine::Object*, 5> buttonGlow{};
    // The right/wrong mark on each answer, so that colour never carries the result alone.
    std::array<engine::Object*, 5> znak{};

    // a = 1 to 4 is an answer button, 0 a time-out or the skip button.
    virtual void odgovor_button_click(int a) = 0;
    void dalje_button_click();

    void biranje_pitanja();
    void prikazivanje_pitanja();
    void stanje_button(bool on);
    engine::Routine ButtonGlow(int a, std::string boja);

    void SnimiBiranaPitanja() override;
    void onDestroy() override;

protected:
    // Finds and binds the board's objects.
    void VeziPitanja();
    // The memory with the mode's cap, then the bank unless this process has it already.
    void UcitajPitanja(int kapa);
    // Every answer back to a white button, dark text and no mark.
    void OcistiOdgovore(engine::Color bojaTeksta);
    // Answer n's button colour and its mark ("✓", "✗" or none); a chosen answer's text turns white.
    void Oboji(int n, engine::Color boja, bool izabran, const char* oznaka);
    void IsprazniTekstove();
    static bool JeOdgovor(int n) { return n >= 1 && n <= 4; }
};

extern template class PitaloTabla<GameSceneFrame>;
extern template class PitaloTabla<MatchRoomLayer>;
