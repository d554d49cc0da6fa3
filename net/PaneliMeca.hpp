#pragma once
// The two player panels every match game shows: player 1 on the left, player 2 on the right on
// both phones, each with name, picture and level, the level badge hidden for a guest, and the own
// panel's button made non-interactive.

namespace engine {
class Object;
}

struct PaneliMeca {
    engine::Object* ime1 = nullptr;
    engine::Object* ime2 = nullptr;
    engine::Object* slika1 = nullptr;
    engine::Object* slika2 = nullptr;
    engine::Object* level1 = nullptr;
    engine::Object* level2 = nullptr;
    engine::Object* znacka1 = nullptr;
    engine::Object* znacka2 = nullptr;
    engine::Object* dugme1 = nullptr;
    engine::Object* dugme2 = nullptr;

    // Fills both panels from the match record Multiplayer::igrac.
    void Popuni() const;
};
