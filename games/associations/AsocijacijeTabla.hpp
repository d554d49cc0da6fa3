#pragma once
// The associations board both associations scenes carry: 21 fields (four columns of four clues
// and a solution, then the final), the draw onto them, the rules that switch fields on and off,
// the game's own answer keyboard, the tolerant check of a typed answer and the points of a solve.
// Okvir is the scene's frame (the single-player frame or the match room layer), Dugme its board
// field class; the hooks below are where the two scenes differ.

#include <array>
#include <string>

#include "games/associations/AsocijacijeBanka.hpp"
#include "games/associations/AsocijacijePravila.hpp"
#include "games/associations/MojeDugme.hpp"
#include "net/GameSceneFrame.hpp"
#include "net/MatchRoomLayer.hpp"
#include "platform/engine/backend.hpp"

namespace engine {
class Object;
}

namespace asocijacije {

inline constexpr int kTipki = 35;
inline constexpr int kNajviseZnakova = 26;
// The texts the 35 keys pass, by key number (entry 0 unused).
extern const std::array<const char*, kTipki + 1> kTipke;

// The interstitial ad unit both scenes show at their end (a setting).
std::string JedinicaOglasa();

// Board colours.
engine::Color Bijela();
engine::Color Zuta();
engine::Color Zelena();

}  // namespace asocijacije

template <class Okvir, class Dugme>
class AsocijacijeTabla : public Okvir {
public:
    // Fields 1 to 21 (slot 0 unused).
    std::array<Dugme, 22> dugme{};
    int broj_asocijacije = 0;
    // The solution field being answered and the text typed so far.
    int izabran = 0;
    std::string izabran_txt;
    std::array<engine::Object*, 37> tipka{};
    engine::Object* tastatura_pozadina = nullptr;
    engine::Object* poenAnim = nullptr;
    engine::Object* canvas = nullptr;

    // Draws a line with the played-item memory and fills the fields' contents.
    void biranje_asocijacije();
    // Fills the fields' contents (the draw, or the board the other phone sent).
    void PostaviPolja(const asocijacije::Polja& polja);

    virtual void dugme_click(int k) = 0;
    void dugme_rezultat_click(int k);
    void dugme_konacno_click() { dugme_rezultat_click(asocijacije::kKonacno); }
    void tastatura(int k);
    void tastatura_click(const std::string& key);
    void provjera(int k);
    void pogodak_funkc(int k, const std::string& tekst);
    void poeni_racunanje(int k);
    void aktiviraj_rezultate();
    // All 16 clues are open.
    bool ProvjeraPopunjenosti() const;

protected:
    Dugme& polje(int k) { return dugme[static_cast<std::size_t>(k)]; }
    const Dugme& polje(int k) const { return dugme[static_cast<std::size_t>(k)]; }

    // Makes the fields, binds their buttons and switches the solutions and the final off.
    void VeziTablu();
    // Finds the 35 keys and the keyboard panel, hides it, binds the keys.
    void VeziTastaturu(const std::string& panel);
    void SakrijTastaturu();
    bool TastaturaPrikazana() const;

    // Shows a clue: open, its content on the label, switched off.
    void OtvoriPolje(int k);
    // Every column solution with an open clue becomes guessable.
    void PostaviMoguce();
    // The first closed clue in the order A1 to D4, or 0.
    int PrviZatvoreni() const;
    // A solution field or the final that is not done goes back to its caption on white.
    void VratiNatpis(int k);
    // The refresh after an answer (tacno: a correct column answer); a match turn starts with the
    // wrong-answer form of it.
    void Osvjezi(bool tacno);
    // The end reveal: every field green with dark grey text, every clue and unsolved solution shown.
    void Otkrij(engine::Color slova);

    // Hooks of the two scenes.
    virtual int KapacitetMemorije() const = 0;
    // A tap on a solution field, before the keyboard opens.
    virtual void PrijeTastature() {}
    // The keyboard opens for a field.
    virtual void TastaturaOtvorena() {}
    virtual void Potvrdi() = 0;  // "enter"
    virtual void Odustao() {}    // "exit", after the field is back to its caption
    virtual void Tacno() {}
    virtual void Netacno() {}
    virtual engine::Color BojaRjesavaca() const = 0;
    virtual int BodoviKolone(int zatvorenihKolone) const = 0;
    virtual int BodoviKonacnog(int zatvorenihTabla, int nerijesenihKolona) const = 0;
    virtual void DodajBodove(int p) = 0;
    virtual std::string OznakaBoje() const = 0;
    virtual void KolonaRijesena() {}
    virtual void kraj() = 0;
    // The keys and solution fields take no tap now (a cover lies over them).
    virtual bool Pokriveno() const { return false; }
};

extern template class AsocijacijeTabla<GameSceneFrame, MojeDugme>;
extern template class AsocijacijeTabla<MatchRoomLayer, MojeDugme2>;
