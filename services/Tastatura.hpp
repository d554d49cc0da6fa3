#pragma once
// The guest-name keyboard: 30 letter keys laid out by the code, the last guest name remembered
// under "GostIme", and on OK the guest identity (name and Player ID) and the guest login. Scene
// objects: the keys "TipkaGost1".."TipkaGost30" (each with a label child), the field "GostUnos",
// and the buttons "GostBrisanje" and "GostOK".

#include <array>
#include <string>

#include "platform/engine/behaviour.hpp"

namespace engine {
class Object;
}
class Main_menu;

class Tastatura : public engine::Behaviour {
public:
    void awake() override;
    void onEnable() override;

    void TipkaSlovoClick(engine::Object* slovo);
    void Brisanje_Click();
    void OK_Click();

    // The letters of the 30 keys in layout order (three rows of ten; there is no Ž key).
    static const std::array<const char*, 30>& Slova();
    // "gst_" + name + the seconds in general format (at most seven significant digits), cut to
    // 25 characters.
    static std::string GostID(const std::string& ime, float sekunde);

    engine::Object* unosTxt = nullptr;
    engine::Object* tastatura = nullptr;
    std::array<engine::Object*, 30> tipke{};
    Main_menu* script = nullptr;

private:
    std::string polje() const;
    void postaviPolje(const std::string& t);
};
