#pragma once
// The puzzle and the expression builder both numbers scenes carry: the draw (a target from 1 to
// 999, four numbers from 1 to 9, one of 10/15/20 and one of 25/50/75/100), six number buttons
// each usable once, the four operators, brackets and undo. Two states decide which presses act:
// an operand is expected (a number or "(") or an operator is (an operator or ")"), so operators
// only ever stand between operands. Okvir is the scene's frame (single-player frame or match
// room layer).

#include <array>
#include <string>

#include "games/numbers/RacunkoZadatak.hpp"
#include "net/GameSceneFrame.hpp"
#include "net/MatchRoomLayer.hpp"

namespace engine {
class Object;
}

namespace racunko {

// A draw from the engine's generator (Izvuci of RacunkoZadatak.hpp).
Zadatak Izvuci();

}  // namespace racunko

template <class Okvir>
class RacunkoTabla : public Okvir {
public:
    // Puzzle.
    int broj = 0;
    int broj1 = 0, broj2 = 0, broj3 = 0, broj4 = 0, broj5 = 0, broj6 = 0;

    // Builder, 1-based like the objects on screen.
    std::array<engine::Object*, racunko::kBrojeva + 1> dugme{};
    std::array<engine::Object*, racunko::kBrojeva + 1> dugme_txt{};
    std::array<std::string, racunko::kNajviseTokena + 1> rjesenje{};
    std::array<int, racunko::kNajviseTokena + 1> rjesenje_but{};
    int rjesenje_poz = 0;
    std::string rjesenje_izraz;
    bool moze_broj = true;
    bool moze_znak = false;
    bool moze_zagrada_otv = true;
    bool moze_zagrada_zat = false;

    engine::Object* izracunaj_button = nullptr;
    engine::Object* brisi_button = nullptr;
    engine::Object* otvorena_button = nullptr;
    engine::Object* zatvorena_button = nullptr;
    engine::Object* plus_button = nullptr;
    engine::Object* minus_button = nullptr;
    engine::Object* mnozenje_button = nullptr;
    engine::Object* dijeljenje_button = nullptr;
    engine::Object* broj_text = nullptr;
    engine::Object* rjesenje_text = nullptr;

    void biranje_brojeva();
    void dugme_click_brojevi(int a);
    void dugme_click_operatori(const std::string& a);
    void dugme_click_zagrade(const std::string& a);
    void dugme_brisi();
    void prikazi_rjesenje();
    virtual void dugme_izracunaj(bool a) = 0;

    racunko::Zadatak TrenutniZadatak() const;
    void PostaviZadatak(const racunko::Zadatak& z);
    // The six numbers into their labels.
    void PopuniBrojeve();

protected:
    // Finds the builder's objects by name and binds its buttons.
    void VeziTablu();
    // All fourteen builder buttons on or off.
    void OmoguciTablu(bool da);
    // Empty list, record and expression; state back to operand expected.
    void IsprazniTablu();

private:
    void Dodaj(const std::string& token);
    void OcekujOperand();
    void OcekujOperator();
};

extern template class RacunkoTabla<GameSceneFrame>;
extern template class RacunkoTabla<MatchRoomLayer>;
