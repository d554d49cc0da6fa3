#include "tests/e2e/whole_run_fixture.hpp"

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/games/associations/asocijacije_fixture.hpp"
#include "util/Sifrovanje.hpp"

namespace e2etest {

const char* const kLista = "kosavnica\nkosa\nnica\nyyyyyyyyy\nzzzzzzzzz\n";

// The right answer's place moves with the question number. For k = 1, tacan is 1 + 1 % 4 = 2,
// giving "Pitanje 1?|2|netacno 1-1|tacno 1|netacno 1-3|netacno 1-4".
std::string KvizBanka() {
    std::string b;
    for (int k = 1; k <= 40; ++k) {
        const int tacan = 1 + k % 4;
        const std::string broj = std::to_string(k);
        b += "Pitanje " + broj + "?|" + std::to_string(tacan);
        for (int j = 1; j <= 4; ++j)
            b += j == tacan ? "|tacno " + broj : "|netacno " + broj + "-" + std::to_string(j);
        b += "\n";
    }
    return b;
}

std::string ParoviBanka() {
    std::string s = "Naslov";
    for (int k = 1; k <= 16; ++k) s += "|L" + std::to_string(k) + "=R" + std::to_string(k);
    return s + "\n";
}

std::string AsocijacijeBanka() {
    return std::string(asoctest::kRed1) + "\n";
}

void WholeRunTest::SetUp() {
    PeerMatchTest::SetUp();
    if (HasFatalFailure()) return;
    // The other program reads the banks of its assets folder with the run's pass phrase (the
    // configuration the fixture wrote); the built banks are enciphered with another one.
    const auto banke = dir / "assets" / "banks";
    std::filesystem::create_directories(banke);
    const std::map<std::string, std::string> tekstovi{
        {"s", kLista}, {"k", KvizBanka()}, {"p", ParoviBanka()}, {"a", AsocijacijeBanka()}};
    // Each temporary stream closes at the end of its statement, so the files are written out
    // before SetUp returns.
    for (const auto& [ime, tekst] : tekstovi)
        std::ofstream(banke / (ime + ".txt")) << sifrovanje::EncryptString(tekst);
}

void WholeRunTest::TearDown() {
    PeerMatchTest::TearDown();
}

bool WholeRunTest::otherClickable(const std::string& name) {
    return other->command("reach " + name) == "ok";
}

int WholeRunTest::otherNumber(const std::string& name) {
    const std::string t = other->value("text " + name);
    try {
        return std::stoi(t);
    } catch (...) {
        ADD_FAILURE() << name << " shows \"" << t << "\"";
        return -1;
    }
}

void WholeRunTest::otherTypes(const std::string& letters) {
    for (char c : letters) {
        bool nasao = false;
        for (int n = 1; n <= 12 && !nasao; ++n) {
            const std::string dugme = "Slovo" + std::to_string(n) + "_Button";
            // A tile that takes no click is passed over, so a repeated letter can go to another
            // tile showing it. Letters must be single bytes, since one char is compared.
            if (other->value("text Slovo" + std::to_string(n) + "_Text") != std::string(1, c) ||
                !otherClickable(dugme))
                continue;
            ASSERT_EQ(other->command("click " + dugme), "ok");
            nasao = true;
        }
        ASSERT_TRUE(nasao) << "no free tile " << c;
    }
}

int WholeRunTest::otherRightAnswer() {
    // Only a match at position 0 counts, because "netacno " also contains "tacno ".
    for (int n = 1; n <= 4; ++n)
        if (other->value("text Text" + std::to_string(n)).rfind("tacno ", 0) == 0) return n;
    return 0;
}

// The number after L is carried over to R: "L12" looks for "R12". A partner that cannot be clicked
// also gives 0.
int WholeRunTest::otherPairOf(int row) {
    const std::string lijevo = other->value("text Text1-" + std::to_string(row));
    if (lijevo.size() < 2 || lijevo[0] != 'L') return 0;
    for (int a = 1; a <= 8; ++a)
        if (other->value("text Text2-" + std::to_string(a)) == "R" + lijevo.substr(1) &&
            otherClickable("Button2-" + std::to_string(a)))
            return a;
    return 0;
}

void WholeRunTest::otherSolvesAColumnAndTheFinal() {
    ASSERT_TRUE(otherUntil(
        [&] { return other->command("click Button_1") == "ok" && other->value("text Button_1") != "A1"; },
        600));
    asoctest::RijesiKolonuIFinale(*other);
}

}  // namespace e2etest
