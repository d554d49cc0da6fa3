#pragma once
// The two player panels of a match scene: player 1 on the left, player 2 on the right on both
// phones, each with name, picture, level (its badge only for a non-guest) and match total. Bound
// by the names every match scene gives them.

namespace engine {
class Object;
}

struct PaneliIgraca {
    engine::Object* ime[3]{};
    engine::Object* slika[3]{};
    engine::Object* level[3]{};
    engine::Object* znacka[3]{};
    engine::Object* dugme[3]{};
    engine::Object* poeni[3]{};

    // "Igrac<n>_Ime", "Igrac<n>_Slika", "txtLevel<n>", "LevelZnacka<n>", "Igrac<n>_Btn", "Igrac<n>_Poeni".
    void Vezi();
    // Names, pictures, levels and badges from the match record; the own panel's button is off.
    void Popuni() const;
    // Both match totals.
    void PopuniPoene() const;
};
