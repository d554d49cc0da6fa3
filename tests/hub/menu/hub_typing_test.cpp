// The hub's keyboards from the computer's keyboard, through the real desktop window (SDL's
// offscreen driver): letters typed press the on-screen keys, Backspace deletes, Enter confirms.

#include <SDL.h>

#include "hub/Socijalno.hpp"
#include "platform/engine/frame.hpp"
#include "platform/sdl/sdl_window_backend.hpp"
#include "tests/hub/menu/hub_fixture.hpp"
#include "tests/platform/sdl/sdl_test_support.hpp"

namespace hub_test {
namespace {

class HubTypingTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // The keyboards belong to the identity part of the hub.
        static const bool withKeyboards = (socijalno::Ukljuci(), true);
        (void)withKeyboards;
        kviz_test::useHeadlessSdl();
        platform::sdl::WindowOptions options;
        options.size = {540, 960};
        std::string error;
        window_ = platform::sdl::SdlWindowBackend::open(options, error);
        ASSERT_TRUE(window_) << error;
        engine::setBackend(window_.get());
    }
    void TearDown() override {
        HubTest::TearDown();
        window_.reset();
    }
    // What the keyboard sends for a typed text; then the frame that reads it.
    void typeOnKeyboard(const std::string& utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8.c_str(), sizeof e.text.text);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        driver.frames(1);
    }
    void pressKey(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        driver.frames(1);
    }

private:
    std::unique_ptr<platform::sdl::SdlWindowBackend> window_;
};

TEST_F(HubTypingTest, TheGuestKeyboardTypesDeletesAndConfirms) {
    startHub();
    click("LogInGost_Button");
    ASSERT_TRUE(active("TastaturaGost"));
    for (int i = 0; i < 3; ++i) pressKey(SDL_SCANCODE_BACKSPACE);  // the remembered name "Ime"
    EXPECT_EQ(text("GostUnos"), "");
    typeOnKeyboard("m");
    typeOnKeyboard("ir");
    typeOnKeyboard("š");
    EXPECT_EQ(text("GostUnos"), "Mirš");
    pressKey(SDL_SCANCODE_BACKSPACE);
    typeOnKeyboard("a");
    pressKey(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(active("TastaturaGost"));
    EXPECT_EQ(Main_menu::igrac_ime, "Mira");
}

TEST_F(HubTypingTest, TheLoginKeyboardTakesLettersAndDigitsAndEscapeStaysTheBackKey) {
    startHub();
    click("LogIn_Button");
    click("LogovanjeKorisnik");
    ASSERT_TRUE(active("Tast"));
    typeOnKeyboard("Ana ž7");
    EXPECT_EQ(Main_menu::igrac_ime, "Anaž7") << "a space has no key";
    pressKey(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(Main_menu::igrac_ime, "Anaž");
    pressKey(SDL_SCANCODE_ESCAPE);
    driver.frames(1);
    EXPECT_FALSE(active("Tast")) << "the back key closes the keyboard";
    typeOnKeyboard("b");
    EXPECT_EQ(Main_menu::igrac_ime, "Anaž") << "a hidden keyboard takes nothing";
}

}  // namespace
}  // namespace hub_test
