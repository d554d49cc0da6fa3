#pragma once
// A fresh program for every pairs case, on the letters games' fixture (engine, program state,
// in-memory settings, cipher, silent audio, scripted web client, sound service), with the pairs
// scenes registered, stand-ins for the associations scenes they lead to, and the bank served
// from memory, enciphered like the asset.

#include <string>
#include <vector>

#include "tests/games/letters/letters_fixture.hpp"

namespace pairstest {

// Two sets of 16 pairs; set 2's right items hold the same text twice in each half.
extern const char* kBanka;

// "<heading>|<left 1>=<right 1>|...": a well-formed line whose pairs are "L<k>=R<k>" with a tag.
std::string Linija(const std::string& oznaka);

// The set's pair whose left item is `lijevo`, in any half ("" when none).
std::string ParSaLijevim(int set, const std::string& lijevo);
// On the loaded board of set `set`: the right button that holds row r's pair (where two read the
// same, one not yet matched; 0: none), and a pickable one that is a miss for row r.
int PravoDugme(int set, int r);
int PogresnoDugme(int set, int r);

class PairsTest : public letterstest::LettersTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The bank text the next pairs scene loads.
    static void banka(const std::string& tekst);
    std::string memorija() const;
    void memorija(const std::string& tekst);
    // The right button that holds the pair of row r on this board (0: none), and one that does not.
    int pravoDugme(int r) const { return PravoDugme(broj(), r); }
    int pogresnoDugme(int r) const { return PogresnoDugme(broj(), r); }
    // The set in play in the loaded pairs scene (0: none).
    int broj() const;
    engine::Color boja(const std::string& name) const { return driver.color(name).value_or(engine::Color{}); }
};

}  // namespace pairstest
