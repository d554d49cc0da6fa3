#include "games/letters/TvorkaTabla.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/http/url_encode.hpp"
#include "platform/text/utf8.hpp"
#include "services/Konfiguracija.hpp"
#include "services/WebGet.hpp"
#include "services/Zvuk.hpp"
#include "state/Main_menu.hpp"
#include "util/Objekti.hpp"
#include "util/Sifrovanje.hpp"

namespace {

using objekti::omoguci;
using objekti::prikazi;

}  // namespace

template <class Okvir>
void TvorkaTabla<Okvir>::UcitajListuJednom() {
    if (Main_menu::tvorkaUcitana) return;
    // Set first: a load that fails is not tried again in this process.
    Main_menu::tvorkaUcitana = true;
    tvorka::ucitavanje_rijeci();
}

template <class Okvir>
void TvorkaTabla<Okvir>::VeziTablu() {
    for (int n = 1; n <= tvorka::kPlocica; ++n) {
        const std::string broj = std::to_string(n);
        dugme[n] = engine::find("Slovo" + broj + "_Button");
        dugme_txt[n] = engine::find("Slovo" + broj + "_Text");
        if (dugme[n]) dugme[n]->button().onClick([this, n] { dugme_click(n); });
    }
    brisi_button = engine::find("Brisi_Button");
    if (brisi_button) brisi_button->button().onClick([this] { dugme_brisanje(); });
    slova_text = engine::find("Slova_Text");
    ImaNema = engine::find("ImaNema");
    prikazi(ImaNema, false);
    PrijaviRec = engine::find("PrijaviRec");
    if (PrijaviRec) {
        PrijaviRec->button().onClick([this] { PrijaviRecClick(); });
        PrijaviRec->setActive(false);
    }
}

template <class Okvir>
void TvorkaTabla<Okvir>::dugme_click(int n) {
    if (n < 1 || n > tvorka::kPlocica || rezultat_poz >= tvorka::kPlocica) return;
    // A tile already typed stays out until its letter is deleted, also for a click made in code.
    if (dugme[n] && !dugme[n]->button().interactable) return;
    Zvuk::Play(Zvuk::Tipka);
    ++rezultat_poz;
    rezultat[rezultat_poz] = slovo[n - 1];
    rezultat_but[rezultat_poz] = n;
    prikazi_rezultat();
    omoguci(dugme[n], false);
    TrenutnaProvjera();
}

template <class Okvir>
void TvorkaTabla<Okvir>::dugme_brisanje() {
    Zvuk::Play(Zvuk::Tipka);
    rezultat_poz = std::max(0, rezultat_poz - 1);
    prikazi_rezultat();
    const int vrati = rezultat_but[rezultat_poz + 1];
    if (vrati >= 1 && vrati <= tvorka::kPlocica) omoguci(dugme[vrati], true);
    TrenutnaProvjera();
}

template <class Okvir>
void TvorkaTabla<Okvir>::prikazi_rezultat() {
    rezultat_final.clear();
    for (int k = 1; k <= rezultat_poz; ++k) rezultat_final += rezultat[k];
    if (slova_text) slova_text->text().set(rezultat_final);
}

template <class Okvir>
void TvorkaTabla<Okvir>::TrenutnaProvjera() {
    this->cancelInvoke("TrenutnaProvjera2");
    prikazi(ImaNema, false);
    prikazi(PrijaviRec, false);
    if (wordtext::decodeUtf8(rezultat_final).size() > 1)
        this->invoke("TrenutnaProvjera2", 1.0, [this] { TrenutnaProvjera2(); });
}

template <class Okvir>
void TvorkaTabla<Okvir>::TrenutnaProvjera2() {
    const bool tacno = tvorka::UListi(rezultat_final);
    PokaziZnak(tacno);
    if (!tacno) prikazi(PrijaviRec, true);
}

template <class Okvir>
void TvorkaTabla<Okvir>::PokaziZnak(bool tacno) {
    if (!ImaNema) return;
    ImaNema->image().color = tacno ? engine::Color{0, 150, 60, 255} : engine::Color{200, 30, 30, 255};
    if (engine::Object* znak = ImaNema->findChild("ImaNemaZnak"))
        znak->text().set(tacno ? tacnoSprite : netacnoSprite);
    ImaNema->setActive(true);
}

template <class Okvir>
void TvorkaTabla<Okvir>::PrijaviRecClick() {
    Zvuk::Play(Zvuk::Tipka);
    this->startRoutine(PosaljiRijec(tvorka::Mala(rezultat_final)));
    prikazi(PrijaviRec, false);
}

template <class Okvir>
engine::Routine TvorkaTabla<Okvir>::PosaljiNaAdresu(bool prepoznata, std::string word) {
    Konfiguracija::Osiguraj();
    const std::string baza =
        sifrovanje::DecryptString(prepoznata ? Main_menu::bazaPrepoznataRijec : Main_menu::bazaRijec);
    if (baza.empty()) co_return;
    auto zahtjev = WebPosalji(baza + platform::percentEncode(word) + "/100");
    co_await engine::untilDone(zahtjev);
}

template <class Okvir>
engine::Routine TvorkaTabla<Okvir>::PosaljiRijec(std::string word) {
    return PosaljiNaAdresu(false, std::move(word));
}

template <class Okvir>
void TvorkaTabla<Okvir>::ZakljucajTablu() {
    this->cancelInvoke("TrenutnaProvjera2");
    prikazi(ImaNema, false);
    prikazi(PrijaviRec, false);
    omoguci(brisi_button, false);
    for (int n = 1; n <= tvorka::kPlocica; ++n) omoguci(dugme[n], false);
}

template <class Okvir>
void TvorkaTabla<Okvir>::OtkljucajTablu() {
    omoguci(brisi_button, true);
    for (int n = 1; n <= tvorka::kPlocica; ++n) omoguci(dugme[n], true);
}

template <class Okvir>
bool TvorkaTabla<Okvir>::OdOvihPlocica(const std::string& rijec) const {
    return tvorka::OdPlocica(rijec, slovo.data(), tvorka::kPlocica);
}

template <class Okvir>
void TvorkaTabla<Okvir>::IspuniIzvlacenje(const tvorka::Izvlacenje& iz) {
    izabrana_rijec = iz.izabrana_rijec;
    broj_slova = iz.broj_slova;
    for (int p = 0; p < tvorka::kPlocica; ++p) slovo[p] = iz.slovo[p];
}

template <class Okvir>
void TvorkaTabla<Okvir>::mijesanje_rijeci() {
    IspuniIzvlacenje(tvorka::Izvuci());
}

template <class Okvir>
void TvorkaTabla<Okvir>::popunjavanje_tipki() {
    for (int n = 1; n <= tvorka::kPlocica; ++n)
        if (dugme_txt[n]) dugme_txt[n]->text().set(slovo[n - 1]);
}

template class TvorkaTabla<GameSceneFrame>;
template class TvorkaTabla<MatchRoomLayer>;
