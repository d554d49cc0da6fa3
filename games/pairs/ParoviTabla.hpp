#pragma once
// The board both pairs scenes carry: eight left items in fixed rows, eight right items to pick,
// the set and half in play, the draw and shuffle, the hit test and the marks. Besides its colour
// every mark shows a sign beside the item ("▶" the current row, "✗" a wrong pick, "✓" a match),
// so that colour never carries the meaning alone. Okvir is the scene's frame (the single-player
// frame or the match room layer).

#include <array>
#include <string>

#include "net/GameSceneFrame.hpp"
#include "net/MatchRoomLayer.hpp"
#include "platform/engine/backend.hpp"

namespace engine {
class Object;
}

template <class Okvir>
class ParoviTabla : public Okvir {
public:
    int broj_para = 0;
    int paroviKojiRed = 1;
    // Items in board order, entries 1 to 8.
    std::array<std::string, 9> par_prvi{};
    std::array<std::string, 9> par_drugi{};
    int red_pitanja = 1;

    std::array<engine::Object*, 9> odg_red1{};
    std::array<engine::Object*, 9> odg_red2{};
    std::array<engine::Object*, 9> odg_txt_red1{};
    std::array<engine::Object*, 9> odg_txt_red2{};
    engine::Object* pitanje_txt = nullptr;

    // The scene's pick of right button a (0: the clock ran out).
    virtual void dugme_click(int a) = 0;

    // Draws a set (when novi, else keeps broj_para), takes half polovina, splits and shuffles.
    // False when the bank has no playable set.
    bool biranje_para(int maxBiranih, int polovina, bool novi);
    void prikazivanje_parova();
    // Row r's left item and the right item under button a form one of the set's 16 pairs.
    bool Pogodak(int r, int a) const;
    // Refills both columns from the half in play in pair order, unshuffled.
    void PopuniPoRedu();
    void Promijesaj();

protected:
    static void UcitajBankuJednom();
    // Finds the board's objects; right buttons pick, left buttons never do.
    void VeziTablu();

    void OznaciRed(int r);
    void OznaciPogresan(int a);
    void OcistiLijevo(int r);
    void OcistiDesno(int a);
    void OznaciPar(int r, int a, engine::Color boja);
    void Otkrij(engine::Color slova);
    void IskljuciDesno();
    // The next round's board: every image white, no signs, every right button pickable.
    void OcistiTablu();

private:
    void Znak(engine::Object* dugme, const char* znak);
};

extern template class ParoviTabla<GameSceneFrame>;
extern template class ParoviTabla<MatchRoomLayer>;
