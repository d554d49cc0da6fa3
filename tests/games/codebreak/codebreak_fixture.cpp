/*
 * Prepares the code-breaking scenes on top of the letters fixture, then plays and reads the board
 * through object names alone. Taps go through the driver, while the readers look objects up by row
 * and column, as in "Button2-3", and report sprites.
 */
#include "tests/games/codebreak/codebreak_fixture.hpp"

#include "games/codebreak/KombinacijeScene.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"

namespace codebreaktest {

void CodebreakTest::SetUp() {
    LettersTest::SetUp();
    for (const char* s : {"Pitalo_single", "Pitalo_multi"}) {
        const std::string ime = s;
        // The name is captured by value because the callback runs after the loop has ended.
        engine::registerScene(ime, [this, ime] { scenesLoaded.push_back(ime); });
    }
    RegistrujKombinacije();
}

void CodebreakTest::unesi(std::initializer_list<int> znakovi) {
    for (int z : znakovi) ASSERT_EQ(driver.click("Button_Znak" + std::to_string(z)), std::nullopt) << z;
}

void CodebreakTest::predaj(std::initializer_list<int> znakovi) {
    unesi(znakovi);
    ASSERT_EQ(driver.click("Button_Provjera"), std::nullopt);
}

std::string CodebreakTest::slot(int red, int kolona) const {
    engine::Object* o = engine::find("Button" + std::to_string(red) + "-" + std::to_string(kolona));
    if (!o) return "<none>";
    engine::Object* znak = o->findChild("Znak");
    // Without a "Znak" child the slot's own image is reported.
    return (znak ? znak : o)->image().sprite;
}

std::string CodebreakTest::oznaka(int red, int kolona) const {
    engine::Object* o = engine::find("Image" + std::to_string(red) + "-" + std::to_string(kolona));
    if (!o || !o->activeInHierarchy()) return "";
    return o->image().sprite;
}

std::string CodebreakTest::oznake(int red) const {
    std::string s;
    for (int c = 1; c <= 4; ++c) {
        const std::string o = oznaka(red, c);
        // A hidden mark and an unexpected sprite both give '-'; one red, one yellow and two empty
        // circles read "2100".
        s += o == "krug_crveni" ? '2' : o == "krug_zuti" ? '1' : o == "krug_prazan" ? '0' : '-';
    }
    return s;
}

}  // namespace codebreaktest
