/*
 * Keeps the player's level and XP behind SifrovaniBroj and turns a level into the threshold that
 * OdrediXP() puts in igrac_XPSledeciNivo.
 */
#include <algorithm>

#include "state/Main_menu.hpp"
#include "util/SifrovaniBroj.hpp"
#include "util/Zbir.hpp"

int Main_menu::igrac_Level() {
    return SifrovaniBroj::Procitaj(qqlvl);
}
void Main_menu::igrac_Level(int vrijednost) {
    SifrovaniBroj::Postavi(qqlvl, vrijednost);
}
int Main_menu::igrac_XP() {
    return SifrovaniBroj::Procitaj(qqxp);
}
void Main_menu::igrac_XP(int vrijednost) {
    SifrovaniBroj::Postavi(qqxp, vrijednost);
}

// Level 16 gives 1000 + 2000 * 15 = 31000. Below 1 the answer is -1, above 19 it is 0.
int Main_menu::PragZaNivo(int level) {
    if (level < 1) return -1;
    if (level <= 16) return 1000 + 2000 * (level - 1);
    switch (level) {
        case 17:
            return 35000;
        case 18:
            return 40000;
        case 19:
            return 46000;
        default:
            return 0;
    }
}

void Main_menu::OdrediXP() {
    const int prag = PragZaNivo(igrac_Level());
    // A level below 1 leaves the previous threshold standing; 0 is stored like the others.
    if (prag >= 0) igrac_XPSledeciNivo = prag;
}

int Main_menu::DodajXP(int razlika) {
    // A loss larger than the current XP ends at 0: 300 with -500 stores 0.
    const int nova = std::max(0, zbir::Saberi(igrac_XP(), razlika));
    igrac_XP(nova);
    return nova;
}
