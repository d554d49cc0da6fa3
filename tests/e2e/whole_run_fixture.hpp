#pragma once
// Whole runs of the real program: a headless `kviz --control` process (and, in a match, this
// process as the second phone) against a real kviz-relay and kviz-web, with every bank the six
// games read written for the run, enciphered with the run's pass phrase, so that each game has a
// known board and a player's move is cheap to make.

#include <chrono>
#include <string>

#include "tests/net/peer_fixture.hpp"

namespace e2etest {

// The bank lines of the run: the letters list (its first long word is drawn), quiz questions whose
// right answer reads "tacno <k>", one pairs set "L<k>=R<k>" and one associations board.
extern const char* const kLista;
std::string KvizBanka();
std::string ParoviBanka();
std::string AsocijacijeBanka();

class WholeRunTest : public nettest::PeerMatchTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A tap at the button's centre on the other phone would press it now.
    bool otherClickable(const std::string& name);
    // The player on the other phone: types the tiles of a word, if they are on the board.
    void otherTypes(const std::string& letters);
    // The quiz button (1 to 4) whose answer is right on the other phone (0: none).
    int otherRightAnswer();
    // The right button of the pairs board that holds row r's pair on the other phone (0: none).
    int otherPairOf(int row);
    // The associations: opens A1, solves the column of the clue it shows, then the final.
    void otherSolvesAColumnAndTheFinal();
    int otherNumber(const std::string& name);
};

}  // namespace e2etest
