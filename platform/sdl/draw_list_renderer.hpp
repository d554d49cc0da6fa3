#pragma once
// Draws an engine draw list with an SDL renderer: the canvas letterboxed into the output, panels
// with rounded corners, sprites and pictures tinted by colour, texts in DejaVu Sans. Textures for
// sprites, pictures and texts are kept between frames; the unused ones are let go after a while.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/engine/backend.hpp"
#include "platform/sdl/draw_options.hpp"
#include "platform/sdl/font_cache.hpp"
#include "platform/sdl/letterbox.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

class DrawListRenderer {
public:
    DrawListRenderer(SDL_Renderer* renderer, DrawOptions options);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Clears the output (bars and canvas background) and draws the items back to front into an
    // output of the given size in pixels. Does not present.
    void draw(const engine::DrawList& items, int outputWidth, int outputHeight);

private:
    struct IntRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct TextKey {
        std::string text;
        int pixelSize;
        bool bold;
        int width;
        engine::TextAlign align;
        bool wrap;
        friend bool operator<(const TextKey& a, const TextKey& b) {
            return std::tie(a.text, a.pixelSize, a.bold, a.width, a.align, a.wrap) <
                   std::tie(b.text, b.pixelSize, b.bold, b.width, b.align, b.wrap);
        }
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr;  // null for a text that drew nothing
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    struct PictureEntry {
        std::weak_ptr<const platform::Picture> owner;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };

    void drawImage(const engine::DrawItem& item, const Letterbox& box);
    void drawText(const engine::DrawItem& item, const Letterbox& box);
    void drawPanel(const IntRect& r, int radius, engine::Color color);
    void drawMissingSprite(const IntRect& r, std::uint8_t alpha);
    void drawTexture(SDL_Texture* texture, const IntRect& r, engine::Color color);

    SDL_Texture* sprite(const std::string& name);
    SDL_Texture* picture(const platform::PicturePtr& pic);
    SDL_Texture* corner(int radius);
    const TextEntry& text(const TextKey& key);
    void evictUnused();

    SDL_Renderer* renderer_;
    DrawOptions options_;
    FontCache fonts_;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, SDL_Texture*> sprites_;  // null = file missing or broken
    std::map<const platform::Picture*, PictureEntry> pictures_;
    std::map<int, SDL_Texture*> corners_;
    std::map<TextKey, TextEntry> texts_;
};

}  // namespace platform::sdl
