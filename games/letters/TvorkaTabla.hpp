#pragma once
// The letter board both letters scenes carry: twelve tiles, the typed word with its delete, the
// live check one second after the last change, the unknown-word report and the draw. Okvir is the
// scene's frame (the single-player frame or the match room layer).

#include <array>
#include <string>

#include "games/letters/RijecnikTvorke.hpp"
#include "net/GameSceneFrame.hpp"
#include "net/MatchRoomLayer.hpp"
#include "platform/engine/routine.hpp"

namespace engine {
class Object;
}

template <class Okvir>
class TvorkaTabla : public Okvir {
public:
    // Tiles and labels, entries 1 to 12.
    std::array<engine::Object*, 15> dugme{};
    std::array<engine::Object*, 15> dugme_txt{};
    // Typed letters, 1-based: tile text and the tile that gave it.
    std::array<std::string, 14> rezultat{};
    std::array<int, 14> rezultat_but{};
    int rezultat_poz = 0;
    std::string rezultat_final;
    engine::Object* slova_text = nullptr;
    engine::Object* brisi_button = nullptr;
    engine::Object* ImaNema = nullptr;
    engine::Object* PrijaviRec = nullptr;
    // The mark's two faces: a tick and a cross, told apart by shape as well as colour.
    std::string tacnoSprite = "\u2713";
    std::string netacnoSprite = "\u2717";

    // The draw.
    std::string izabrana_rijec;
    int broj_slova = 0;
    std::array<std::string, 14> slovo{};

    void dugme_click(int n);
    void dugme_brisanje();
    void prikazi_rezultat();
    void TrenutnaProvjera();
    void TrenutnaProvjera2();
    void PrijaviRecClick();
    engine::Routine PosaljiRijec(std::string word);
    void mijesanje_rijeci();
    virtual void popunjavanje_tipki();

protected:
    // Loads the word list unless a letters scene of this process already did.
    static void UcitajListuJednom();
    // Finds and binds the tiles, their labels, the delete button, the typed word, the mark and the
    // report button.
    void VeziTablu();
    // The finish's part of the board: no pending check, no mark, nothing pressable.
    void ZakljucajTablu();
    void OtkljucajTablu();
    // Shows the mark for a found or unknown word.
    void PokaziZnak(bool tacno);
    // The word is made of this round's tiles.
    bool OdOvihPlocica(const std::string& rijec) const;
    // GET of the unknown-word (or accepted-word) base + encoded word + "/100"; the reply is not read.
    engine::Routine PosaljiNaAdresu(bool prepoznata, std::string word);
    void IspuniIzvlacenje(const tvorka::Izvlacenje& iz);
};

extern template class TvorkaTabla<GameSceneFrame>;
extern template class TvorkaTabla<MatchRoomLayer>;
