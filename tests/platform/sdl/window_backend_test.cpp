/*
 * Opens an SDL window back end under a headless driver and checks how it turns SDL events into
 * engine input, keeps its window size on disk, draws, and reports a failed open. The tests push
 * synthetic events onto SDL's process-wide queue and then call pollEvents, which hands back the
 * translated events. Because that queue is shared, the input tests drain it first, directly or
 * through resize, so that events from opening or resizing are not counted. The window size passes
 * from one back end to the next through a file in the fixture's temporary folder.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/sdl/sdl_window_backend.hpp"
#include "tests/platform/sdl/sdl_test_support.hpp"

namespace {

using engine::InputEvent;
using Kind = engine::InputEvent::Kind;
using platform::sdl::SdlWindowBackend;
using platform::sdl::WindowOptions;
using platform::sdl::WindowSize;

class WindowBackend : public testing::Test {
protected:
    void SetUp() override { kviz_test::useHeadlessSdl(); }

    // A failed open is recorded without ending the test and yields null, so each caller asserts on
    // the result before using it.
    std::unique_ptr<SdlWindowBackend> open(WindowSize fallback = {540, 960}) {
        WindowOptions options;
        options.dataDir = dir_.str();
        options.size = fallback;
        std::string error;
        auto backend = SdlWindowBackend::open(options, error);
        if (!backend) ADD_FAILURE() << "no window under the headless driver: " << error;
        return backend;
    }

    static WindowSize sizeOf(const SdlWindowBackend& b) {
        WindowSize s;
        SDL_GetWindowSize(b.window(), &s.width, &s.height);
        return s;
    }

    // Sets the window size and lets the back end see the change settle.
    static void resize(SdlWindowBackend& b, int w, int h) {
        SDL_SetWindowSize(b.window(), w, h);
        // The returned events are dropped, which also leaves the queue empty for whatever the test
        // pushes next.
        b.pollEvents();
    }

    void writeSizeFile(const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a back end can read the file.
        std::ofstream(dir_.path() / platform::sdl::kWindowSizeFile) << text;
    }

    test_support::TempDir dir_{"kviz-sdl-test"};
};

void push(SDL_Event e) {
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error. A failed assertion leaves this helper but not the calling test.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void pushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    push(e);
}

void pushKey(SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    e.key.repeat = repeat;
    push(e);
}

void pushWindow(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    push(e);
}

TEST_F(WindowBackend, ClicksArriveInCanvasCoordinatesThroughTheLetterbox) {
    auto backend = open();
    ASSERT_TRUE(backend);
    EXPECT_TRUE(backend->hasWindow());
    // The canvas is 1080 by 1920, scaled to fit and centred. At 1000x1000 the scale is 1000/1920 =
    // 0.5208, the canvas is 562.5 wide and each side bar is 218.75. A click at x 219 gives 0.25 /
    // 0.5208 = 0.48, and one at x 100 gives -228. At 540x1200 the scale is 0.5 and the top bar is
    // 120 high, so y 120 maps to 0.
    struct Case {
        int w, h, x, y;
        float cx, cy;
    } cases[] = {
        {540, 960, 270, 480, 540, 960},       {540, 960, 0, 0, 0, 0},
        {1000, 1000, 500, 500, 540, 960},     {1000, 1000, 219, 0, 0.48f, 0},
        {1000, 1000, 100, 500, -228.0f, 960},  // in the bar: outside the canvas, still reported
        {540, 1200, 270, 120, 540, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " click " << c.x << "," << c.y);
        resize(*backend, c.w, c.h);
        // The expected coordinates hold for exactly this size, so a driver that refused the resize
        // must stop the test here.
        ASSERT_EQ(sizeOf(*backend), (WindowSize{c.w, c.h}));
        pushMouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
        pushMouse(SDL_MOUSEBUTTONUP, c.x, c.y);
        pushMouse(SDL_MOUSEBUTTONDOWN, c.x, c.y, SDL_BUTTON_RIGHT);  // not a click
        const auto events = backend->pollEvents();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].kind, Kind::PointerDown);
        EXPECT_EQ(events[1].kind, Kind::PointerUp);
        for (const InputEvent& e : events) {
            EXPECT_NEAR(e.x, c.cx, 0.05);
            EXPECT_NEAR(e.y, c.cy, 0.05);
        }
    }
}

TEST_F(WindowBackend, KeysAndWindowStatesBecomeBackPauseResumeAndQuit) {
    auto backend = open();
    ASSERT_TRUE(backend);
    // Clears what opening the window queued, since the full list of kinds is compared below.
    backend->pollEvents();
    pushKey(SDL_SCANCODE_ESCAPE);
    pushKey(SDL_SCANCODE_ESCAPE, true);  // held down: one back, not many
    pushKey(SDL_SCANCODE_AC_BACK);
    pushKey(SDL_SCANCODE_A);
    pushWindow(SDL_WINDOWEVENT_RESTORED);  // not minimised: nothing to resume
    // Pause and Resume mark changes of state: two minimise events give one Pause, and two restore
    // events give one Resume.
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    std::vector<Kind> kinds;
    for (const InputEvent& e : backend->pollEvents()) kinds.push_back(e.kind);
    // Twelve pushes shrink to five events. Escape and the platform back key both give Back, while
    // the repeat and the letter key give nothing.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Back, Kind::Back, Kind::Pause, Kind::Resume, Kind::Quit}));
}

TEST_F(WindowBackend, TypedTextBackspaceAndEnterBecomeTypingEvents) {
    auto backend = open();
    ASSERT_TRUE(backend);
    backend->pollEvents();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The first letter takes two bytes in UTF-8, so this checks that a multi-byte character comes
    // through whole.
    SDL_strlcpy(text.text.text, "ša", sizeof text.text.text);
    push(text);
    pushKey(SDL_SCANCODE_BACKSPACE);
    pushKey(SDL_SCANCODE_BACKSPACE, true);  // held down: it goes on deleting
    pushKey(SDL_SCANCODE_RETURN);
    // Unlike Backspace, a repeated Return adds nothing. The two Enter events expected below come
    // from the first Return and the keypad key.
    pushKey(SDL_SCANCODE_RETURN, true);
    pushKey(SDL_SCANCODE_KP_ENTER);
    pushKey(SDL_SCANCODE_ESCAPE);
    std::vector<std::pair<Kind, std::string>> got;
    for (const InputEvent& e : backend->pollEvents()) got.emplace_back(e.kind, e.text);
    const std::vector<std::pair<Kind, std::string>> expected = {
        {Kind::Text, "ša"},   {Kind::Key, "Backspace"}, {Kind::Key, "Backspace"},
        {Kind::Key, "Enter"}, {Kind::Key, "Enter"},     {Kind::Back, ""}};
    EXPECT_EQ(got, expected);
}

TEST_F(WindowBackend, RemembersTheWindowSizeInTheDataFolder) {
    {
        // The inner scope destroys this back end before the size is loaded, so the checks after it
        // see what reached the folder.
        auto backend = open({540, 960});
        ASSERT_TRUE(backend);
        EXPECT_EQ(sizeOf(*backend), (WindowSize{540, 960}));
        resize(*backend, 630, 1100);
    }
    EXPECT_EQ(platform::sdl::loadWindowSize(dir_.str()), (WindowSize{630, 1100}));
    // The fallback differs from the stored size on purpose: the window has to come up at 630 by
    // 1100, which shows that the stored size wins.
    auto again = open({540, 960});
    ASSERT_TRUE(again);
    EXPECT_EQ(sizeOf(*again), (WindowSize{630, 1100}));
}

// Extra spaces and a line end are accepted. A wrong count of numbers, a negative or tiny size, a
// value too large for an int, or other characters give the fallback size.
TEST_F(WindowBackend, IgnoresADamagedSizeFile) {
    struct Case {
        const char* text;
        WindowSize opened;
    } cases[] = {
        {"600 1000\n", {600, 1000}},
        {"  700   1244  ", {700, 1244}},
        {"", {540, 960}},
        {"abc", {540, 960}},
        {"600", {540, 960}},
        {"600 1000 7", {540, 960}},
        {"-600 1000", {540, 960}},
        {"10 10", {540, 960}},
        {"99999999999 1000", {540, 960}},
        {"600x1000", {540, 960}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        writeSizeFile(c.text);
        auto backend = open({540, 960});
        ASSERT_TRUE(backend);
        EXPECT_EQ(sizeOf(*backend), c.opened);
    }
}

TEST_F(WindowBackend, DrawsFramesAndSavesScreenshots) {
    auto backend = open();
    ASSERT_TRUE(backend);
    engine::DrawItem panel;
    panel.rect = {100, 100, 880, 400};
    panel.cornerRadius = 30;
    engine::DrawItem label;
    label.kind = engine::DrawItem::Kind::Text;
    label.rect = panel.rect;
    label.text = "Šesti krug";
    label.color = {50, 50, 50, 255};
    const engine::DrawList items{panel, label};
    // Repeated identical frames followed by a resize cover both the unchanged-screen path and a
    // frame at a new scale.
    for (int i = 0; i < 3; ++i) backend->present(items);
    resize(*backend, 900, 700);
    backend->present(items);

    const auto file = dir_.path() / "window.png";
    // The result converts to false on success.
    EXPECT_FALSE(backend->saveScreenshot(items, file.string()));
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1080) << "screenshots are at canvas size whatever the window";
    EXPECT_EQ(shot->h, 1920);
    SDL_FreeSurface(shot);
}

TEST_F(WindowBackend, FactoryReportsWhyNoWindowOpened) {
    // The last argument replaces a driver name that is already set, so the open has to fail at
    // driver selection.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::string error;
    WindowOptions options;
    auto backend = platform::sdl::makeSdlWindowBackend(options, &error);
    EXPECT_FALSE(backend);
    EXPECT_FALSE(error.empty());
}

}  // namespace
