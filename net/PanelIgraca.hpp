#pragma once
// The two player panels at the top of a match game: player 1 (the side whose record has Strana
// set) on the left, player 2 on the right, on both phones. Each shows name, picture, level badge
// and total; the own player's button does not react, and a guest has no level badge.

namespace engine {
class Object;
}

class PanelIgraca {
public:
    // Finds the panels' objects by their names ("Igrac1_Ime", "Igrac1_Slika", "txtLevel1",
    // "LevelZnacka1", "Igrac1_Btn", "Igrac1_Poeni" and the same with 2); the opponent's button
    // opens the scene's opponent options.
    void Vezi();
    // Shows the scene's opponent options panel "ProtivnikOpcije" (the panel decides what it offers).
    static void OtvoriProtivnikOpcije();
    // Names, pictures, levels, badges and the own button, then the totals.
    void Popuni() const;
    // The totals of the match record.
    void PopuniPoene() const;

    engine::Object* igrac1_ime = nullptr;
    engine::Object* igrac2_ime = nullptr;
    engine::Object* igrac1_slika = nullptr;
    engine::Object* igrac2_slika = nullptr;
    engine::Object* txtLevel1 = nullptr;
    engine::Object* txtLevel2 = nullptr;
    engine::Object* slikaLevelIgrac = nullptr;
    engine::Object* slikaLevelSuparnik = nullptr;
    engine::Object* btnIgrac1 = nullptr;
    engine::Object* btnIgrac2 = nullptr;
    engine::Object* igrac1_poeni = nullptr;
    engine::Object* igrac2_poeni = nullptr;
};
