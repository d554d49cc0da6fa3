#pragma once
// A fresh program for every quiz case, on the letters cases' fixture (engine, program state,
// settings, cipher, silent audio, scripted web client, sound service), with stand-ins for the
// scenes the quiz leads to and the quiz bank served from memory, enciphered like the asset.

#include <string>
#include <vector>

#include "tests/games/letters/letters_fixture.hpp"

namespace quiztest {

class QuizTest : public letterstest::LettersTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The bank text the next quiz scene loads (once per process state).
    static void banka(const std::string& tekst);
    // A bank of n questions "Pitanje <k>?" whose right answer is "tacno <k>" at position
    // 1 + (k mod 4), the others "netacno <k>-<j>".
    static std::string brojnaBanka(int n);
    // The stored played-item memory.
    static std::string memorija();
    static void postaviMemoriju(const std::string& tekst);
    // The button (1 to 4) that shows the right answer of the question on the board.
    int tacnoDugme() const;
    int netacnoDugme() const;
};

}  // namespace quiztest
