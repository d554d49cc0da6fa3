#pragma once
// The code-breaking board both scenes carry: the rows of four slots with their marks, the six
// symbol buttons, the submit button and the solution images; symbol input into the first empty
// cell, clearing a cell, the row check of the current row, the marks in their fixed order, the
// move to the next row and the reveal. Okvir is the scene's frame (the single-player frame or the
// match room layer).

#include <array>
#include <string>

#include "games/codebreak/KombinacijePravila.hpp"
#include "net/GameSceneFrame.hpp"
#include "net/MatchRoomLayer.hpp"

namespace engine {
class Object;
}

template <class Okvir>
class KombinacijeTabla : public Okvir {
public:
    static constexpr int kNajviseRedova = kombinacije::kZadnjaSansa;

    // Sprites by symbol code (0 is the empty slot) and by mark ('2', '1', '0').
    static const char* SlikaZnaka(int kod);
    static const char* SlikaOznake(char oznaka);

    kombinacije::Red kombinacija{};
    // Rows 1 to brojRedova, columns 1 to 4.
    std::array<kombinacije::Red, kNajviseRedova + 1> dugmici{};
    std::array<engine::Object*, kombinacije::kZnakova + 1> dugme{};
    std::array<std::array<engine::Object*, kombinacije::kPolja + 1>, kNajviseRedova + 1> red_dugme{};
    std::array<std::array<engine::Object*, kombinacije::kPolja + 1>, kNajviseRedova + 1> red_image{};
    std::array<engine::Object*, kombinacije::kPolja + 1> rjesenje{};
    std::array<engine::Object*, kombinacije::kPolja + 1> upitnik{};
    engine::Object* provjeri = nullptr;

    int KojiRed = 1;
    std::string komb;
    int na_mjestu = 0;
    int van_mjesta = 0;
    bool pogodjeno = false;
    // Enciphered: what the game is worth to the player now.
    std::string poeni_igra;

    void biranje_kombinacije();
    void dugme_click(int a);
    void red_dugme_click(int a, int b);
    void popunjavanje_reda();
    void provjera_popunjenosti();
    void provjera_rezultata();
    void ispisivanje_pogodjenih();
    void novi_red();
    void sakrivanje_dugmica();
    // The solution images show the secret, and the question marks under them go.
    void Otkrij();
    // The question marks that stand for the secret until it is revealed.
    void PrikaziUpitnike(bool vidljivi);

    // What the board shows of a cell and a mark (tests and the screen read these).
    std::string ZnakPolja(int red, int kolona) const;
    std::string ZnakOznake(int red, int kolona) const;

protected:
    explicit KombinacijeTabla(int brojRedova);

    // Finds the board's objects by name and binds the symbol and slot buttons.
    void VeziTablu();
    // The board stops taking input: symbol buttons and submit off, the current row's slots locked.
    void ZakljucajTablu();
    void OmoguciZnakove(bool da);
    void PrikaziZnakove(bool da);
    // The slots of a row are shown (or hidden) and react to taps (or do not).
    void PrikaziRed(int red, bool vidljiv);
    void ReagujeRed(int red, bool reaguje);
    void PrikaziOznake(int red, bool vidljive);
    bool RedPun() const;
    int brojRedova() const { return brojRedova_; }

    // The single-player game starts its points effect on a solve.
    virtual void Pogodio() {}
    // The match shows no marks for a row checked after its clock ran out (but row 7's).
    virtual bool SakrijOznake() const { return false; }

private:
    int brojRedova_;
};

extern template class KombinacijeTabla<GameSceneFrame>;
extern template class KombinacijeTabla<MatchRoomLayer>;
