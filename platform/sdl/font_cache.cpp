/*
 * Opens a font the first time its size and weight are asked for and hands out the same pointer
 * afterwards. The cache owns the fonts and closes them all together, when it is full or destroyed.
 */
#include "platform/sdl/font_cache.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

namespace platform::sdl {

namespace {
constexpr std::size_t kMaxOpenFonts = 32;  // window resizes keep making new sizes
}

FontCache::~FontCache() {
    closeAll();
}

void FontCache::closeAll() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
}

TTF_Font* FontCache::get(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 2000);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // This invalidates pointers returned earlier, so callers must not hold a font across another
    // get().
    if (fonts_.size() >= kMaxOpenFonts) closeAll();
    const std::string path = fontDir_ + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font && !reported_[bold]) {
        reported_[bold] = true;
        std::fprintf(stderr, "kviz: cannot open font %s: %s\n", path.c_str(), TTF_GetError());
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A null is stored too, so a failed open is not repeated while the entry lasts.
    fonts_[key] = font;
    return font;
}

}  // namespace platform::sdl
