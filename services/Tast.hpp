#pragma once
// The general on-screen keyboard: one text field at a time, opened by the login form, the
// new-account form and the friend search. Every key writes the whole text straight into the
// field's target, so there is no confirm step. The keys carry their letters as labels in the
// scene; a key is any button named "Tast_<letter>", with "TastBrisanje" and "TastZatvori".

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

    void Tastatura(engine::Object* polje, const std::string& pocetnaVrijednost, int vrsta, int maxSlova,
                   bool skriveno, bool velikoSlovo);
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

    // The scene object that carries the new-account form.
    static constexpr const char* kLogovanjeObjekat = "LogovanjeKreiraj";

private:
    void Prikazi();
    void Upisi();
    void veziTipke(engine::Object* o);
};
