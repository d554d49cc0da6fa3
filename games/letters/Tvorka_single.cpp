#include "games/letters/Tvorka_single.hpp"

#include "platform/engine/clock.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "util/Objekti.hpp"
#include "util/ScenaIgre.hpp"

namespace {

using objekti::cijeli;
using objekti::napisi;
using objekti::prikazi;

}  // namespace

namespace tvorka {

Tvorka_single::Tvorka_single() {
    vrijeme_akt = true;
}

// Does not check the word; the caller must. Against a 9-letter computer's word, 9 letters give 2 *
// 9 + 5 = 23 and 8 letters give 16.
int Tvorka_single::Bodovi(const std::string& rijec, int slovaRacunara) {
    const int l = BrojSlova(rijec);
    return 2 * l + (l >= slovaRacunara ? 5 : 0);
}

void Tvorka_single::Registruj() {
    RegistrujScenuIgre<Tvorka_single>("Tvorka_single");
}

void Tvorka_single::inicijalizacija() {
    VeziTablu();
    zavrsi_button = engine::find("Zavrsi_Button");
    if (zavrsi_button) zavrsi_button->button().onClick([this] { dugme_zavrsi(false); });
    vrijeme_text = engine::find("Vrijeme_Text");
    poeni_text = engine::find("Poeni");
    nasa_rijec_text = engine::find("Nasa_rijec");
    SledecaIgra = engine::find("SledecaIgra");
    prikazi(SledecaIgra, false);
    poenAnim = engine::find("PoenAnim");
    prikazi(poenAnim, false);
    canvas = engine::find("Canvas");
}

void Tvorka_single::start() {
    Main_menu::singleStartPoslao = false;
    Main_menu::resetovanaStatistika = false;
    Main_menu::SakrijOglas();
    SaljiRezultat = true;
    Zvuk::Reset();
    // Comes before popunjavanje_tipki, whose override here also writes to poeni_text.
    inicijalizacija();
    // The frame binds its dialogs and starts the lobby repeats when the lobby is ready.
    PokreniOkvir();
    UcitajListuJednom();
    mijesanje_rijeci();
    popunjavanje_tipki();
    vrijeme = 61;
    napisi(poeni_text, SifrovaniBroj::Tekst(poeni));
    rezultat_but[1] = 1;
    if (Main_menu::ulogovan && !Main_menu::ulogovanKaoGost)
        startRoutine("PosaljiDataPocetak", baza.PosaljiDataPocetak("s"));
}

void Tvorka_single::popunjavanje_tipki() {
    TvorkaTabla::popunjavanje_tipki();
    napisi(poeni_text, SifrovaniBroj::Tekst(poeni));
}

void Tvorka_single::update() {
    if (vrijeme_akt) {
        if (KorakSata(vrijeme_text)) dugme_zavrsi(true);
    }
    OkvirUpdate();
}

void Tvorka_single::dugme_zavrsi(bool timeUp) {
    if (zavrseno_) return;
    zavrseno_ = true;
    Zvuk::Stop(Zvuk::Svi);
    if (!timeUp) Zvuk::Play(Zvuk::Tipka);
    vrijeme_akt = false;
    ZakljucajTablu();
    if (zavrsi_button) zavrsi_button->button().interactable = false;
    provjera_rijeci();
}

void Tvorka_single::provjera_rijeci() {
    const std::string w = tvorka::Mala(rezultat_final);
    const bool uListi = tvorka::UListi(w) && OdOvihPlocica(rezultat_final);
    if (uListi) {
        Zvuk::Play(Zvuk::Pobjeda);
        const int bodovi = Bodovi(w, broj_slova);
        napisi(poeni_text, std::to_string(bodovi));
        SifrovaniBroj::Postavi(poeni_tvorka, bodovi);
        SifrovaniBroj::Postavi(poeni, bodovi);
        PokaziZnak(true);
        util.AnimacijaPoena(bodovi, poenAnim, canvas, 0, -29, "cr");
    } else {
        Zvuk::Play(Zvuk::Poraz);
        startRoutine(PosaljiRijec(w));
        PokaziZnak(false);
    }
    napisi(nasa_rijec_text, izabrana_rijec);
    startRoutine("LoadLevel", LoadLevel());
}

engine::Routine Tvorka_single::LoadLevel() {
    prikazi(SledecaIgra, true);
    vrijeme = 4;
    if (vrijeme_text) vrijeme_text->text().color = engine::kGreen;
    while (vrijeme > 0) {
        vrijeme -= engine::deltaTime();
        if (vrijeme_text) vrijeme_text->text().color = engine::kGreen;
        napisi(vrijeme_text, cijeli(vrijeme));
        co_await engine::nextFrame();
    }
    prikazi(SledecaIgra, false);
    engine::loadScene("Racunko_single");
}

}  // namespace tvorka
