#pragma once
// Draws an engine draw list with an SDL renderer: the canvas letterboxed into the output, panels
// with rounded corners, sprites and pictures tinted by colour, texts in DejaVu Sans. Textures for
// sprites, pictures and texts are kept between frames; the unused ones are let go after a while.
// A window draws only what changed since its last frame (drawChanges), or nothing.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/engine/backend.hpp"
#include "platform/sdl/changed_region.hpp"
#include "platform/sdl/draw_options.hpp"
#include "platform/sdl/font_cache.hpp"
#include "platform/sdl/letterbox.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

class DrawListRenderer {
public:
    // outputKeepsPixels: the output still holds the last frame when the next one begins (SDL's
    // software renderer drawing into a window), so a change redraws only its own pixels.
    DrawListRenderer(SDL_Renderer* renderer, DrawOptions options, bool outputKeepsPixels = false);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Clears the output (bars and canvas background) and draws the items back to front into an
    // output of the given size in pixels. Does not present.
    void draw(const engine::DrawList& items, int outputWidth, int outputHeight);
    // Draws what differs from the frame drawn last: nothing when nothing differs (and returns
    // false: there is nothing new to present), only the changed pixels when the output keeps
    // them, else everything. The pixels come out as draw() makes them. `drawnRects`, when given,
    // receives the parts of the output that were drawn.
    bool drawChanges(const engine::DrawList& items, int outputWidth, int outputHeight,
                     std::vector<PixelRect>* drawnRects = nullptr);
    // The output lost what it showed (exposed, resized, reset): the next frame draws everything.
    void forgetDrawnFrame() { drawnValid_ = false; }

private:
    using IntRect = PixelRect;
    struct TextKey {
        std::string text;
        int pixelSize;
        bool bold;
        int width;
        int height;  // a wrapped text shrinks to fit it (text_layout.hpp)
        engine::TextAlign align;
        bool wrap;
        friend bool operator<(const TextKey& a, const TextKey& b) {
            return std::tie(a.text, a.pixelSize, a.bold, a.width, a.height, a.align, a.wrap) <
                   std::tie(b.text, b.pixelSize, b.bold, b.width, b.height, b.align, b.wrap);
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

    struct ScaledEntry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };

    void drawItems(const engine::DrawList& items, const Letterbox& box, const PixelRect* only);
    void drawImage(const engine::DrawItem& item, const Letterbox& box);
    void drawText(const engine::DrawItem& item, const Letterbox& box);
    // The output pixels an item can touch (empty for one that draws nothing); looks its textures
    // up, so they count as used.
    PixelRect bounds(const engine::DrawItem& item, const Letterbox& box);
    IntRect imageRect(const engine::DrawItem& item, const Letterbox& box) const;
    const TextEntry* placeText(const engine::DrawItem& item, const Letterbox& box, IntRect& at);
    SDL_Texture* scaledCopy(SDL_Texture* source, int w, int h);
    void forgetScaledCopies(SDL_Texture* source);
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
    bool keepsPixels_;
    FontCache fonts_;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, SDL_Texture*> sprites_;  // null = file missing or broken
    std::map<const platform::Picture*, PictureEntry> pictures_;
    std::map<int, SDL_Texture*> corners_;
    std::map<TextKey, TextEntry> texts_;
    // Sprites and pictures already scaled to the size they are drawn at: copying them unscaled
    // gives the same pixels whatever part of them a partial redraw clips away.
    std::map<std::tuple<SDL_Texture*, int, int>, ScaledEntry> scaled_;

    // The frame the output shows.
    engine::DrawList drawn_;
    std::vector<PixelRect> drawnBounds_;
    int drawnWidth_ = 0, drawnHeight_ = 0;
    bool drawnValid_ = false;
};

}  // namespace platform::sdl
