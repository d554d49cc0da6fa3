#pragma once
// Shared bits of the desktop back-end tests: SDL without a display or sound card, small generated
// assets and pixel reading.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/backend.hpp"
#include "platform/base/picture.hpp"
#include "tests/platform/temp_dir.hpp"

namespace kviz_test {

// Must run before the first SDL_Init of a test: no display, no sound card.
inline void useHeadlessSdl() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The tests draw in software; keeping Mesa's EGL unloaded keeps them fast and leaves the leak
    // checker with only our own allocations to judge.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_VIDEO_EGL_DRIVER", "kviz-tests-use-no-egl", 1);
    if (SDL_VideoInit("offscreen") == 0)
        SDL_VideoQuit();
    else
        setenv("SDL_VIDEODRIVER", "dummy", 1);
}

// Writes <assets>/sprites/<name>.png: left half one colour, right half another.
inline void writeSprite(const std::filesystem::path& assets, const std::string& name, engine::Color left,
                        engine::Color right, int size = 8) {
    std::filesystem::create_directories(assets / "sprites");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_Rect l{0, 0, size / 2, size}, r{size / 2, 0, size - size / 2, size};
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
    const std::string file = (assets / "sprites" / (name + ".png")).string();
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// A mono 16-bit WAV of a quiet tone.
inline void writeWav(const std::filesystem::path& file, double seconds, int rate = 22050) {
    std::filesystem::create_directories(file.parent_path());
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(3000 * std::sin(i * 0.05))));
}

inline engine::Color pixel(const platform::Picture& p, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * p.width + x) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

inline bool near(engine::Color a, engine::Color b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

}  // namespace kviz_test

namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine
