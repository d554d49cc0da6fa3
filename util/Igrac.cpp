#include "util/Igrac.hpp"

#include "util/BojeIgre.hpp"
#include "util/SifrovaniBroj.hpp"

Igrac::Igrac() : MojaPlava{boje_igre::kMojaPlava}, SlovaBoja{boje_igre::kSlovaBoja} {}

void Igrac::NulirajPoene() {
    // The list holds pointers so that the fields themselves are changed, not copies.
    for (std::string* polje :
         {&Poeni, &Suparnik_Poeni, &poenTvorka, &poenRacunko, &poenKombinacije, &poenPitalo, &poenParovi,
          &poenAsocijacije, &Suparnik_poenTvorka, &Suparnik_poenRacunko, &Suparnik_poenKombinacije,
          &Suparnik_poenPitalo, &Suparnik_poenParovi, &Suparnik_poenAsocijacije}) {
        SifrovaniBroj::Nula(*polje);
    }
}
