#pragma once
// One field of the associations board: the scene's button "Button_<k>" and its label
// "Button_<k>_text", with the field's content, whether it is open, guessable or done, and the
// last text, colour and on/off state written to it. A plain class, one per field; the
// single-player scene uses MojeDugme, the match scene MojeDugme2. The background is the image
// "Button_<k>_pozadina" under the button when the layout has one (so a switched-off field keeps
// its colour and only the button's rim fades), else the button's own image.

#include <string>

#include "platform/engine/backend.hpp"
#include "platform/engine/widgets.hpp"

namespace engine {
class Object;
}

class MojeDugme {
public:
    // The field may be guessed (a column solution with an open clue; the final once a column is
    // solved).
    bool Moguce = false;
    // The field is done: a field of a solved column, or the solved final.
    bool Zavrseno = false;

    // Takes the button of the object named b and the label of the object named b + "_text".
    void Init(const std::string& b);
    const std::string& Naziv() const { return naziv_str; }

    // Shows the text on the label; reading gives the last text written.
    void Text(const std::string& tekst);
    const std::string& Text() const { return ttx; }
    // Switches the button on or off: a field that is off ignores taps.
    void Aktivno(bool da);
    bool Aktivno() const { return aktivirano; }
    void Rjesenje(const std::string& sadrzaj) { rjes = sadrzaj; }
    const std::string& Rjesenje() const { return rjes; }
    void Otvoreno(bool da) { otvor = da; }
    bool Otvoreno() const { return otvor; }
    // The button's background; the label's colour. Both are kept in one stored colour.
    void Boja(engine::Color c);
    void TextBoja(engine::Color c);
    engine::Color Boja() const { return bboja; }
    engine::Color TextBoja() const { return bboja; }

private:
    bool aktivirano = false;
    std::string ttx;
    std::string naziv_str;
    std::string rjes;
    bool otvor = false;
    engine::Color bboja = engine::kWhite;
    engine::Object* a = nullptr;
    engine::Object* q = nullptr;
    engine::Object* pozadina = nullptr;
};

// The match scene's board field; it behaves exactly as MojeDugme.
class MojeDugme2 : public MojeDugme {};
