#pragma once
// The quiz match's room messages in one place: the headers, a type per payload, its strict
// reader and its text. A payload from the other phone that the game could not have sent (a field
// too many or too few, a number out of its range or not written as the game writes it) is
// nothing, and the wait for it goes on.
//
//   "4pit<N>-1"  "<right position 1-4>|<question number>|<answer 1>|<answer 2>"
//   "4pit<N>-2"  "<answer 3>|<answer 4>"
//   "4sinh<N>"   "0"
//   "4pov"       "<answer 0-4>|<time with two decimals>"
//   "4po"        "<match total>|<quiz points>|<answer 0-4>"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pitalo {

// N is the question's number in the match, 1 to 10.
std::string ZaglavljePrvogDijela(int n);
std::string ZaglavljeDrugogDijela(int n);
std::string ZaglavljeSinhronizacije(int n);
// The answer and the totals carry no question number: both phones finish a question before
// either starts the next.
inline constexpr const char* kZaglavljeOdgovora = "4pov";
inline constexpr const char* kZaglavljePoena = "4po";

// "4pit<N>-1": player 1's question in its shown order, the first two answers.
struct PrviDio {
    int tacan = 0;
    int broj_pitanja = 0;
    std::string odgovor1, odgovor2;
};
// Question numbers are checked against the own bank of N questions.
std::optional<PrviDio> ProcitajPrviDio(std::string_view sadrzaj, int N);
std::string TekstPrvogDijela(const PrviDio& dio);

// "4pit<N>-2": the other two answers.
struct DrugiDio {
    std::string odgovor3, odgovor4;
};
std::optional<DrugiDio> ProcitajDrugiDio(std::string_view sadrzaj);
std::string TekstDrugogDijela(const DrugiDio& dio);

// "4sinh<N>": both phones send it, player 1 first, to start the question's clocks together.
inline constexpr std::string_view kSinhronizacija = "0";
bool JeSinhronizacija(std::string_view sadrzaj);

// "4pov": the answer, 0 for none, and its time in whole hundredths.
struct Odgovor {
    int a = 0;
    std::int64_t stotinke = 0;
};
std::optional<Odgovor> ProcitajOdgovor(std::string_view sadrzaj);
std::string TekstOdgovora(int a, std::int64_t stotinke);

// "4po": the sender's totals after scoring its own answer, and that answer.
struct Poeni {
    int ukupno = 0;
    int pitalo = 0;
    int a = 0;
};
std::optional<Poeni> ProcitajPoene(std::string_view sadrzaj);
std::string TekstPoena(const Poeni& poeni);

// What one side's own answer earns on one question: a is the own answer, o the other side's, R
// the right position, v and t the own and the other side's times in hundredths. Both right: the
// strictly faster scores, a tie scores both.
int BodoviZaOdgovor(int a, int o, int R, std::int64_t v, std::int64_t t);

}  // namespace pitalo
