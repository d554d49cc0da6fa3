#include "games/quiz/PitaloTabla.hpp"

#include "games/quiz/BankaPitala.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/text/utf8.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "util/Objekti.hpp"
#include "util/SjajDugmeta.hpp"

namespace {

using objekti::napisi;

// Long questions wrap within the question panel at a smaller size; the bank check bounds their
// length so that the longest still fits.
float velicinaPitanja(const std::string& pitanje) {
    // Counts characters, not bytes, since a letter such as č takes two bytes in UTF-8. 70
    // characters still get size 60, 71 get 54 and 111 get 48.
    const std::size_t znakova = wordtext::decodeUtf8(pitanje).size();
    if (znakova <= 70) return 60;
    if (znakova <= 110) return 54;
    return 48;
}

}  // namespace

template <class Okvir>
void PitaloTabla<Okvir>::VeziPitanja() {
    pitanje_txt = engine::find("Pitanje");
    dalje_button = engine::find("Button_dalje");
    if (dalje_button) dalje_button->button().onClick([this] { dalje_button_click(); });
    for (int n = 1; n <= 4; ++n) {
        const std::string broj = std::to_string(n);
        odgovor_button[n] = engine::find("Button_odgovor" + broj);
        odgovor_txt[n] = engine::find("Text" + broj);
        buttonGlow[n] = engine::find("ButtonGlow" + broj);
        znak[n] = engine::find("Znak" + broj);
        // n is captured by value, so each button keeps its own number after the loop has moved on.
        if (odgovor_button[n]) odgovor_button[n]->button().onClick([this, n] { odgovor_button_click(n); });
        if (buttonGlow[n]) buttonGlow[n]->setActive(false);
        if (znak[n]) znak[n]->setActive(false);
    }
}

template <class Okvir>
void PitaloTabla<Okvir>::UcitajPitanja(int kapa) {
    // this-> is required because util comes from a base that depends on the template parameter.
    Birano = this->util.UcitajBiranaPitanja(Birano, pitalo::kMemorija, kapa);
    pitalo::UcitajJednom();
}

template <class Okvir>
void PitaloTabla<Okvir>::dalje_button_click() {
    Zvuk::Play(Zvuk::Tipka);
    odgovor_button_click(0);
}

template <class Okvir>
void PitaloTabla<Okvir>::biranje_pitanja() {
    const pitalo::Izvlacenje iz = pitalo::Izvuci(Birano, ovajKviz);
    broj_pitanja = iz.broj_pitanja;
    odgovor = iz.odgovor;
    tacan = iz.tacan;
}

template <class Okvir>
void PitaloTabla<Okvir>::prikazivanje_pitanja() {
    // The text is looked up in this phone's own bank, so broj_pitanja must be a loaded slot; the
    // answers come from odgovor in their shuffled order.
    const std::string& pitanje = Main_menu::pit_pitanje[static_cast<std::size_t>(broj_pitanja)];
    if (pitanje_txt) {
        pitanje_txt->text().set(pitanje);
        pitanje_txt->text().fontSize = velicinaPitanja(pitanje);
    }
    for (int n = 1; n <= 4; ++n) napisi(odgovor_txt[n], odgovor[n]);
}

template <class Okvir>
void PitaloTabla<Okvir>::IsprazniTekstove() {
    napisi(pitanje_txt, "");
    for (int n = 1; n <= 4; ++n) napisi(odgovor_txt[n], "");
}

template <class Okvir>
void PitaloTabla<Okvir>::stanje_button(bool on) {
    for (int n = 1; n <= 4; ++n)
        if (odgovor_button[n]) odgovor_button[n]->button().interactable = on;
    if (dalje_button) dalje_button->button().interactable = on;
}

template <class Okvir>
engine::Routine PitaloTabla<Okvir>::ButtonGlow(int a, std::string boja) {
    // A time-out or skip passes a = 0, which has no glow; the check hands over a null object
    // instead of reading slot 0.
    return sjaj_dugmeta::Pulsiraj(JeOdgovor(a) ? buttonGlow[a] : nullptr, std::move(boja));
}

template <class Okvir>
void PitaloTabla<Okvir>::OcistiOdgovore(engine::Color bojaTeksta) {
    for (int n = 1; n <= 4; ++n) {
        if (odgovor_button[n]) odgovor_button[n]->image().color = engine::kWhite;
        if (odgovor_txt[n]) odgovor_txt[n]->text().color = bojaTeksta;
        if (znak[n]) znak[n]->setActive(false);
        if (buttonGlow[n]) buttonGlow[n]->setActive(false);
    }
}

template <class Okvir>
void PitaloTabla<Okvir>::Oboji(int n, engine::Color boja, bool izabran, const char* oznaka) {
    if (!JeOdgovor(n)) return;
    if (odgovor_button[n]) odgovor_button[n]->image().color = boja;
    if (izabran && odgovor_txt[n]) odgovor_txt[n]->text().color = engine::kWhite;
    if (znak[n] && oznaka) {
        znak[n]->setActive(true);
        if (engine::Object* t = znak[n]->firstWithText(true)) t->text().set(oznaka);
    }
}

template <class Okvir>
void PitaloTabla<Okvir>::SnimiBiranaPitanja() {
    // An empty list is not written, so a scene left before UcitajPitanja has run does not replace
    // the stored memory with nothing.
    if (!Birano.empty()) this->util.SnimiBiranaPitanja(Birano, pitalo::kMemorija);
}

template <class Okvir>
void PitaloTabla<Okvir>::onDestroy() {
    // Every way out of the scene keeps the questions drawn so far.
    SnimiBiranaPitanja();
    Okvir::onDestroy();
}

// The member bodies live in this source file, so a further frame type needs its own instantiation
// here and an extern line in the header.
template class PitaloTabla<GameSceneFrame>;
template class PitaloTabla<MatchRoomLayer>;
