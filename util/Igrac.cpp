/*
 * Sets up the match record's two fixed colours and resets its scores; the score strings stay empty
 * until NulirajPoene is called.
 */
#include "util/Igrac.hpp"

#include "util/SifrovaniBroj.hpp"

Igrac::Igrac() : MojaPlava{0, 58, 242, 255}, SlovaBoja{50, 50, 50, 255} {}

void Igrac::NulirajPoene() {
    // The list holds pointers so that the fields themselves are changed, not copies.
    for (std::string* polje :
         {&Poeni, &Suparnik_Poeni, &poenTvorka, &poenRacunko, &poenKombinacije, &poenPitalo, &poenParovi,
          &poenAsocijacije, &Suparnik_poenTvorka, &Suparnik_poenRacunko, &Suparnik_poenKombinacije,
          &Suparnik_poenPitalo, &Suparnik_poenParovi, &Suparnik_poenAsocijacije}) {
        SifrovaniBroj::Nula(*polje);
    }
}
