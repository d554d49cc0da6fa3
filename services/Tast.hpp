#pragma once
// The general on-screen keyboard: one text field at a time, opened by the login form, the
// new-account form and the friend search. Every key writes the whole text straight into the
// field's target, so there is no confirm step. The keys carry their letters as labels in the
// scene; a key is any button named "Tast_<letter>", with "TastBrisanje" and "TastZatvori".

#include <functional>
#include <string>

#include "platform/engine/behaviour.hpp"

namespace engine {
class Object;
}

// What a form that owns the targets of kinds 2 to 4 (the new-account form) offers the keyboard.
class TastCilj {
public:
    virtual ~TastCilj() = default;
    virtual void UpisiIzTastature(int vrsta, const std::string& tekst) = 0;
};

class Tast : public engine::Behaviour {
public:
    void awake() override;
    void update() override;

    // `poPromjeni` is the form's own button check, run after every change the keys write (as well
    // as on the form's poll): the button the text unlocks takes a tap or Enter in the same frame
    // as the letter that completes it.
    void Tastatura(engine::Object* polje, const std::string& pocetnaVrijednost, int vrsta, int maxSlova,
                   bool skriveno, bool velikoSlovo, std::function<void()> poPromjeni = {});
    void TipkaSlovoClick(engine::Object* slovo);
    void Brisanje_Click();
    void Zatvori();
    void SakrijOglas();
    void PrikaziOglas();

    engine::Object* unosTxt = nullptr;
    std::string tekst;
    engine::Object* tastatura = nullptr;
    engine::Object* LogovanjeObjekat = nullptr;
    int vrstaUnosa = -1;
    int maxBrojSlova = 0;
    bool skrivenaSlova = false;
    bool velSlovo = false;
    std::function<void()> poPromjeni;

    // The scene object that carries the new-account form.
    static constexpr const char* kLogovanjeObjekat = "LogovanjeKreiraj";

private:
    void Prikazi();
    void Upisi();
    void veziTipke(engine::Object* o);
};
