#pragma once
// The quiz match's room payloads, read strictly: a payload from the other phone that the game
// could not have sent is nothing, and the wait for it goes on.
//
//   "4pit<N>-1"  "<right position 1-4>|<question number>|<answer 1>|<answer 2>"
//   "4pit<N>-2"  "<answer 3>|<answer 4>"
//   "4pov"       "<answer 0-4>|<time with two decimals>"
//   "4po"        "<match total>|<quiz points>|<answer 0-4>"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pitalo {

struct PrviDio {
    int tacan = 0;
    int broj_pitanja = 0;
    std::string odgovor1, odgovor2;
};
// Question numbers are checked against the own bank of N questions.
std::optional<PrviDio> ProcitajPrviDio(std::string_view sadrzaj, int N);

struct DrugiDio {
    std::string odgovor3, odgovor4;
};
std::optional<DrugiDio> ProcitajDrugiDio(std::string_view sadrzaj);

struct Odgovor {
    int a = 0;
    std::int64_t stotinke = 0;
};
std::optional<Odgovor> ProcitajOdgovor(std::string_view sadrzaj);
std::string TekstOdgovora(int a, std::int64_t stotinke);

struct Poeni {
    int ukupno = 0;
    int pitalo = 0;
    int a = 0;
};
std::optional<Poeni> ProcitajPoene(std::string_view sadrzaj);

// What one side's own answer earns on one question: a is the own answer, o the other side's, R
// the right position, v and t the own and the other side's times in hundredths. Both right: the
// strictly faster scores, a tie scores both.
int BodoviZaOdgovor(int a, int o, int R, std::int64_t v, std::int64_t t);

}  // namespace pitalo
