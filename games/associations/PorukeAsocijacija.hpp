#pragma once
// The associations match's room messages in one place: the headers, a type per payload, a strict
// reader that takes only what the game itself sends (the field count, numbers written as the game
// writes them, field numbers of the right kind) and the text the game sends. Whether the board as
// it stands allows a move is the scene's to check.
//
//   "6p1"     "<bank line>|<field 1>"          player 1's board
//   "6p2"     "<field 2>|...|<field 6>"        and so on up to "6p5" with fields 17 to 21
//   "6sinh"   "0"                              both phones hold the board
//   "6t0"     "<clue field>"                   a clue opened
//   "6rj0"    "<solution field>|<typed text>|<unsuccessful turns>"  an answer entered
//   "6dalj0"  "<unsuccessful turns>"           a pass
//   "6pr0"    "0"                              the move taken

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace asocijacije {

inline constexpr int kDijelovaTable = 5;
inline constexpr const char* kSinhronizacija = "6sinh";
inline constexpr const char* kOtvaranje = "6t0";
inline constexpr const char* kOdgovor = "6rj0";
inline constexpr const char* kDalje = "6dalj0";
inline constexpr const char* kPotvrdaPoteza = "6pr0";
std::string ZaglavljeDijela(int dio);  // "6p<dio>", dio 1 to 5

// The board fields board part dio carries: field 1 alone in part 1, then five each ("6p2" holds
// fields 2 to 6: the groups of five do not follow the columns).
int PrvoPoljeDijela(int dio);
int PoljaUDijelu(int dio);

// Board part dio: in part 1 the bank line number and field 1, in the others five fields.
struct DioTable {
    int broj = 0;
    std::vector<std::string> polja;
};
// The line number is a positive one; whether this phone's bank holds it is the caller's to check.
std::optional<DioTable> ProcitajDioTable(int dio, std::string_view sadrzaj);
std::string TekstDijelaTable(int dio, const DioTable& d);

// The highest count of unsuccessful turns a move can report: the third ends the round.
inline constexpr int kNajviseKoraka = 3;

struct Otvaranje {
    int k = 0;  // a clue field
};
std::optional<Otvaranje> ProcitajOtvaranje(std::string_view sadrzaj);
std::string TekstOtvaranja(const Otvaranje& o);

struct Odgovor {
    int k = 0;  // a solution field or the final
    std::string tekst;
    int korak = 0;
};
// The typed text has at most najviseZnakova characters, as many as the keyboard takes.
std::optional<Odgovor> ProcitajOdgovor(std::string_view sadrzaj, int najviseZnakova);
std::string TekstOdgovora(const Odgovor& o);

struct Dalje {
    int korak = 0;
};
std::optional<Dalje> ProcitajDalje(std::string_view sadrzaj);
std::string TekstDalje(const Dalje& d);

// The handshake and the acknowledgement carry "0" and nothing else.
inline constexpr const char* kPotvrda = "0";
bool JePotvrda(std::string_view sadrzaj);

}  // namespace asocijacije
