#pragma once
// The pairs match's room messages in one place: the headers, a type per payload, a strict reader
// that takes only what the game itself sends (the field count, numbers written as the game writes
// them, rows and buttons on the board) and the text the game sends. r is the row (1 to 8), a the
// right button (1 to 8; 0 for a time-out).
//
//   "5p1"        "<set number>|L1|L2|L3|L4"    player 1's board, left items 1 to 4
//   "5p2"        "L5|L6|L7|L8"
//   "5p3"        "R1|R2|R3|R4"                 right items 1 to 4
//   "5p4"        "R5|R6|R7|R8"
//   "5sinh"      "0"                           both phones hold the board
//   "5pog<r>"    "<total>|<r>|<a>|<pairs points>"  the mover matched row r
//   "5pro<r>"    "<r>|<a>"                     the mover missed row r
//   "5prPog<r>"  "0"                           the match report taken
//   "5prPro<r>"  "0"                           the miss report taken

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace parovi {

// The board travels in four parts of four items each.
inline constexpr int kDijelovaTable = 4;
inline constexpr int kStavkiUDijelu = 4;

inline constexpr const char* kSinhronizacija = "5sinh";
std::string ZaglavljeDijela(int n);  // "5p<n>", n 1 to 4
std::string ZaglavljePogotka(int r);
std::string ZaglavljePromasaja(int r);
std::string ZaglavljePotvrdePogotka(int r);
std::string ZaglavljePotvrdePromasaja(int r);

// Board parts 1 and 2 carry the left column, 3 and 4 the right one, each from item 1 or 5 on.
bool LijeviDio(int n);
int PrvaStavkaDijela(int n);

// Board part n: its four items, and in part 1 the set number before them (0 in the others).
struct DioTable {
    int broj_para = 0;
    std::array<std::string, kStavkiUDijelu> stavke{};
};
// The set number is a positive one; whether this phone's bank plays it is the caller's to check.
std::optional<DioTable> ProcitajDioTable(int n, std::string_view sadrzaj);
std::string TekstDijelaTable(int n, const DioTable& dio);

struct Pogodak {
    int ukupno = 0;
    int red = 0;
    int a = 0;
    int poeni = 0;
};
std::optional<Pogodak> ProcitajPogodak(std::string_view sadrzaj);
std::string TekstPogotka(const Pogodak& p);

struct Promasaj {
    int red = 0;
    int a = 0;
};
std::optional<Promasaj> ProcitajPromasaj(std::string_view sadrzaj);
std::string TekstPromasaja(const Promasaj& p);

// The handshake and both acknowledgements carry "0" and nothing else.
inline constexpr const char* kPotvrda = "0";
bool JePotvrda(std::string_view sadrzaj);

}  // namespace parovi
