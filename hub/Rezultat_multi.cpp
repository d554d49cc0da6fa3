#include "hub/Rezultat_multi.hpp"

#include <algorithm>
#include <array>

#include "hub/LobiEkrana.hpp"
#include "hub/Main_menu.hpp"
#include "net/Multiplayer.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/LobiVeza.hpp"
#include "services/Zvuk.hpp"
#include "util/Objekti.hpp"
#include "util/SifrovaniBroj.hpp"
#include "util/Zbir.hpp"

namespace {

// These names are the tails of the label names, so "igrac1" and "Tvorka" give "igrac1Tvorka".
// Index k joins a label to a points field, so the order here must match the igre lists in moja()
// and suparnikova().
constexpr std::array<const char*, 6> kIgre = {"Tvorka", "Racunko", "Kombinacije",
                                              "Pitalo", "Parovi",  "Asocijacije"};

using objekti::napisi;
using objekti::prikazi;

void broj(engine::Object* o, const std::string& polje) {
    napisi(o, SifrovaniBroj::Tekst(polje));
}

// One player's half of the match record, as pointers into the Igrac it was made from. It owns
// nothing and must not outlive that record; Prikazi() uses it and drops it within the call.
struct Strana {
    const std::string* ime;
    const Slika* slika;
    const std::string* poeni;
    const std::string* level;
    std::array<const std::string*, 6> igre;
};

Strana moja(const Igrac& i) {
    return {&i.Ime,
            &i.Slika,
            &i.Poeni,
            &i.Level,
            {&i.poenTvorka, &i.poenRacunko, &i.poenKombinacije, &i.poenPitalo, &i.poenParovi,
             &i.poenAsocijacije}};
}

Strana suparnikova(const Igrac& i) {
    return {&i.Suparnik_Ime,
            &i.Suparnik_Slika,
            &i.Suparnik_Poeni,
            &i.SuparnikLevel,
            {&i.Suparnik_poenTvorka, &i.Suparnik_poenRacunko, &i.Suparnik_poenKombinacije,
             &i.Suparnik_poenPitalo, &i.Suparnik_poenParovi, &i.Suparnik_poenAsocijacije}};
}

}  // namespace

// An opponent who left makes it a win before the totals are compared. Otherwise 120 against 90
// gives "pb" with 170, and 80 against 80 gives "nr" with 120.
Rezultat_multi::Ishod Rezultat_multi::Odredi(int moji, int njegovi, bool napustio) {
    // The award may be negative (a win at -60 costs 10); only the XP total stays at 0 or above.
    if (napustio || moji > njegovi) return {"pb", zbir::Saberi(moji, 50)};
    // A loss brings a flat 30, whatever the player's own total was.
    if (moji < njegovi) return {"iz", 30};
    return {"nr", zbir::Saberi(moji, 40)};
}

void Rezultat_multi::start() {
    ocjenaPrefs.Dodaj();
    // The hook may be unset, so it is tested before the call.
    if (LobiVeza::isprazniPoslatePoruke) LobiVeza::isprazniPoslatePoruke();

    igrac1Ime = engine::find("Igrac1_Ime");
    igrac2Ime = engine::find("Igrac2_Ime");
    igrac1Slika = engine::find("Igrac1_Slika");
    igrac2Slika = engine::find("Igrac2_Slika");
    igrac1Poeni = engine::find("Igrac1_Poeni");
    igrac2Poeni = engine::find("Igrac2_Poeni");
    txtLevel1 = engine::find("txtLevel1");
    txtLevel2 = engine::find("txtLevel2");
    for (std::size_t k = 0; k < kIgre.size(); ++k) {
        igrac1Igre[k] = engine::find(std::string("igrac1") + kIgre[k]);
        igrac2Igre[k] = engine::find(std::string("igrac2") + kIgre[k]);
    }
    osvojeniLevel = engine::find("OsvojeniLevel");
    okBtn = engine::find("OKBtn");
    dugme = engine::find("Button");
    osvojeniXPPoeni = engine::find("osvojeniXPPoeni");
    noviLevel = engine::find("noviLevel");
    slikaLevelIgrac = engine::find("slikaLevelIgrac");
    slikaLevelSuparnik = engine::find("slikaLevelSuparnik");
    btnIgrac1 = engine::find("btnIgrac1");
    btnIgrac2 = engine::find("btnIgrac2");
    if (okBtn) okBtn->button().onClick([this] { PotvrdaNivoa(); });
    if (dugme) dugme->button().onClick([this] { Nazad(); });

    // The level-up panel stays hidden unless PodigniNivo() finds a level rise further down.
    prikazi(osvojeniLevel, false);
    // Painted before the award, so the level on screen is the one the match was played with until
    // PotvrdaNivoa() renews it.
    Prikazi();

    // The pointer is cleared even if the socket was not ready or a hook is unset, so nothing later
    // takes the finished match for a running one.
    if (Multiplayer::server2) {
        if (LobiEkrana::socketReady && LobiEkrana::socketReady(*Multiplayer::server2) &&
            LobiVeza::closeSocket) {
            LobiVeza::closeSocket(*Multiplayer::server2);
        }
        Multiplayer::server2 = nullptr;
    }

    if (LobiEkrana::LobiSpreman()) LobiEkrana::PokreniOdrzavanje(*this);

    const Igrac& igrac = Multiplayer::igrac;
    const int moji = SifrovaniBroj::Procitaj(igrac.Poeni);
    // Text for the report, where a total of 0 or less becomes "0". Odredi() below still gets the
    // signed total, so at -60 the report says "0" while the award is reckoned from -60.
    poeni = moji >= 1 ? std::to_string(moji) : "0";

    // All three conditions must hold; otherwise neither XP nor a report follows from this match.
    if (!(Main_menu::ulogovan && !Main_menu::ulogovanKaoGost && Main_menu::multiStartPoslao)) return;
    const Ishod ishod = Odredi(moji, SifrovaniBroj::Procitaj(igrac.Suparnik_Poeni), Main_menu::Napustio);
    Main_menu::DodajXP(ishod.nagrada);
    Main_menu::osvojeniXP = ishod.nagrada;
    prikazi(osvojeniXPPoeni, true);
    // Comes after DodajXP(), because the level check reads the XP total with this award already in
    // it.
    PodigniNivo();
    startRoutine("PosaljiDataMulti", baza.PosaljiDataMulti(poeni, false, ishod.komanda));
}

// Raises the level by one at most, since the threshold is tested once and the XP then restarts
// from 0 with no surplus carried over. From level 19 the player can reach 20, which is the top:
// there the XP is set back to 0 after each award.
void Rezultat_multi::PodigniNivo() {
    const int level = Main_menu::igrac_Level();
    const int xp = Main_menu::igrac_XP();
    if (level >= 1 && level <= 19 && xp >= Main_menu::PragZaNivo(level)) {
        Main_menu::igrac_XP(0);
        Main_menu::igrac_Level(level + 1);
        Main_menu::OdrediXP();
        napisi(noviLevel, std::to_string(level + 1));
        prikazi(osvojeniLevel, true);
    } else if (level == 20) {
        Main_menu::igrac_XP(0);
    }
}

// The flag igrac.Strana tells whether the local player is player 1. If it is false, the opponent's
// data goes to the left and the player's own to the right.
void Rezultat_multi::Prikazi() {
    const Igrac& igrac = Multiplayer::igrac;
    const bool prvi = igrac.Strana;
    const Strana lijevo = prvi ? moja(igrac) : suparnikova(igrac);
    const Strana desno = prvi ? suparnikova(igrac) : moja(igrac);
    // Points pass through SifrovaniBroj before they are shown, while name and level are written as
    // stored. The igre argument is a bare pointer, so the array behind it must hold as many labels
    // as Strana::igre has entries.
    auto popuni = [](const Strana& s, engine::Object* ime, engine::Object* slika, engine::Object* ukupno,
                     engine::Object* level, engine::Object* const* igre) {
        napisi(ime, *s.ime);
        if (slika) s.slika->PrikaziNa(slika->image());
        broj(ukupno, *s.poeni);
        napisi(level, *s.level);
        for (std::size_t k = 0; k < s.igre.size(); ++k) broj(igre[k], *s.igre[k]);
    };
    popuni(lijevo, igrac1Ime, igrac1Slika, igrac1Poeni, txtLevel1, igrac1Igre);
    popuni(desno, igrac2Ime, igrac2Slika, igrac2Poeni, txtLevel2, igrac2Igre);

    const bool jaGost = Main_menu::ulogovanKaoGost;
    const bool onGost = Main_menu::suparnikJeGost;
    // Hides the button on the local player's own side. Despite their names, the two level pictures
    // belong to the left and right sides, and a guest's is hidden: with prvi false and a guest
    // opponent, slikaLevelIgrac disappears.
    prikazi(prvi ? btnIgrac1 : btnIgrac2, false);
    prikazi(slikaLevelIgrac, prvi ? !jaGost : !onGost);
    prikazi(slikaLevelSuparnik, prvi ? !onGost : !jaGost);
}

void Rezultat_multi::PotvrdaNivoa() {
    Zvuk::Play(Zvuk::Tipka);
    Multiplayer::igrac.Level = std::to_string(Main_menu::igrac_Level());
    Prikazi();
    prikazi(osvojeniLevel, false);
}

void Rezultat_multi::Nazad() {
    Zvuk::Play(Zvuk::Tipka);
    engine::loadScene("Pocetni_meni");
}

void Rezultat_multi::onPause(bool paused) {
    LobiEkrana::Pauza(*this, paused, true);
}
