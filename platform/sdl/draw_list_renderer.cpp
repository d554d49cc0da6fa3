#include "platform/sdl/draw_list_renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/sdl/look.hpp"
#include "platform/sdl/text_layout.hpp"

namespace platform::sdl {

namespace {

// Eviction runs each 60th frame, so a text last used in frame 60 survives the check at 240
// (difference 180) and goes at 300.
constexpr std::uint64_t kKeepUnusedFrames = 180;
constexpr int kMaxPictureSide = 8192;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

int roundInt(float v) {
    return static_cast<int>(std::lround(v));
}

// Caches also hold null for what could not be made, so null has to be accepted here.
void destroy(SDL_Texture* t) {
    if (t) SDL_DestroyTexture(t);
}

// Lets go of the textures of a cache that no frame has used for a while.
template <class Cache>
void dropUnused(Cache& cache, std::uint64_t frame) {
    for (auto it = cache.begin(); it != cache.end();) {
        // lastUsed is copied from the same counter and cannot be ahead of it, so the unsigned
        // difference does not wrap.
        if (frame - it->second.lastUsed > kKeepUnusedFrames) {
            destroy(it->second.texture);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

// fonts_ reads its directory from options_, as the parameter has been moved from by then. Members
// are initialised in declaration order, so options_ must be declared before fonts_.
DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, DrawOptions options, bool outputKeepsPixels)
    : renderer_(renderer),
      options_(std::move(options)),
      keepsPixels_(outputKeepsPixels),
      fonts_(options_.fontDir) {}

// This has to run while the SDL_Renderer still exists, because destroying the renderer destroys
// its textures too.
DrawListRenderer::~DrawListRenderer() {
    for (auto& [key, e] : scaled_) destroy(e.texture);
    for (auto& [name, t] : sprites_) destroy(t);
    for (auto& [key, e] : pictures_) destroy(e.texture);
    for (auto& [r, t] : corners_) destroy(t);
    for (auto& [key, e] : texts_) destroy(e.texture);
}

namespace {

// The canvas area in output pixels. Its edges are rounded as in imageRect(), so an item that fills
// the canvas ends exactly at the clip.
PixelRect canvasClip(const Letterbox& box) {
    const engine::Rect canvas =
        canvasToWindow(box, engine::Rect{0, 0, engine::kCanvasWidth, engine::kCanvasHeight});
    return {roundInt(canvas.x), roundInt(canvas.y), roundInt(canvas.x + canvas.w) - roundInt(canvas.x),
            roundInt(canvas.y + canvas.h) - roundInt(canvas.y)};
}

SDL_Rect sdlRect(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

}  // namespace

void DrawListRenderer::draw(const engine::DrawList& items, int outputWidth, int outputHeight) {
    ++frame_;
    const Letterbox box = fitCanvas(outputWidth, outputHeight);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // This colour stays visible only outside the canvas, since drawItems() fills the canvas area
    // with its own background.
    SDL_SetRenderDrawColor(renderer_, kLetterboxBars.r, kLetterboxBars.g, kLetterboxBars.b, 255);
    SDL_RenderClear(renderer_);
    drawItems(items, box, nullptr);

    // Keeping the items also keeps their pictures alive. Pictures are compared by identity, so a
    // new one must not turn up at the address of one still on show.
    drawn_ = items;
    drawnBounds_.clear();
    // Bounds serve only partial redraws, which need an output that keeps its pixels.
    if (keepsPixels_) {
        const PixelRect canvas = canvasClip(box);
        drawnBounds_.reserve(items.size());
        for (const engine::DrawItem& item : items)
            drawnBounds_.push_back(bounds(item, box).intersection(canvas));
    }
    drawnWidth_ = outputWidth;
    drawnHeight_ = outputHeight;
    drawnValid_ = true;
    // Eviction comes last because it goes by drawn_, which must already describe this frame.
    if (frame_ % 60 == 0) evictUnused();
}

// Returns false when nothing had to be painted and the output already shows these items.
// drawnRects, if given, is emptied first and then receives the painted areas in output pixels.
bool DrawListRenderer::drawChanges(const engine::DrawList& items, int outputWidth, int outputHeight,
                                   std::vector<PixelRect>* drawnRects) {
    if (drawnRects) drawnRects->clear();
    auto whole = [&] {
        draw(items, outputWidth, outputHeight);
        if (drawnRects) drawnRects->push_back({0, 0, outputWidth, outputHeight});
        return true;
    };
    // Without a valid previous frame of the same size there is nothing to compare with or build
    // on.
    if (!drawnValid_ || outputWidth != drawnWidth_ || outputHeight != drawnHeight_) return whole();
    const bool same =
        items.size() == drawn_.size() && std::equal(items.begin(), items.end(), drawn_.begin(), drawsTheSame);
    if (same || !keepsPixels_) {
        if (!same) return whole();
        // An unchanged frame still counts, so that textures no longer in use keep ageing on a
        // still screen.
        if (++frame_ % 60 == 0) evictUnused();
        return false;
    }

    ++frame_;
    const Letterbox box = fitCanvas(outputWidth, outputHeight);
    const PixelRect canvas = canvasClip(box);
    std::vector<PixelRect> now;
    now.reserve(items.size());
    // Finding the bounds of a text lays it out and caches its texture, so painting it below finds
    // the finished block.
    for (const engine::DrawItem& item : items) now.push_back(bounds(item, box).intersection(canvas));
    // The comparison needs the old items and bounds, so drawn_ and drawnBounds_ are replaced only
    // after it.
    const ChangedRegion region = changedRegion(drawn_, drawnBounds_, items, now);
    for (const PixelRect& r : region.rects()) {
        const PixelRect part = r.intersection(canvas);
        if (part.empty()) continue;
        // Only the items that reach the changed pixels, each drawn whole and clipped to them.
        engine::DrawList reaching;
        // Unchanged items that overlap the area are needed too, as the background fill wipes them
        // there. List order is kept, so overlaps stack as in a full draw.
        for (std::size_t i = 0; i < items.size(); ++i)
            if (now[i].intersects(part)) reaching.push_back(items[i]);
        drawItems(reaching, box, &part);
        if (drawnRects) drawnRects->push_back(part);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    drawn_ = items;
    drawnBounds_ = std::move(now);
    if (frame_ % 60 == 0) evictUnused();
    return !region.empty();
}

// Repaints the area `only`, or the whole canvas when it is null. The background goes down first
// without blending, so no old pixel shows through translucent items.
void DrawListRenderer::drawItems(const engine::DrawList& items, const Letterbox& box, const PixelRect* only) {
    const SDL_Rect clip = sdlRect(only ? *only : canvasClip(box));
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kCanvasBackground.r, kCanvasBackground.g, kCanvasBackground.b, 255);
    SDL_RenderFillRect(renderer_, &clip);
    for (const engine::DrawItem& item : items) {
        if (item.kind == engine::DrawItem::Kind::Text)
            drawText(item, box);
        else
            drawImage(item, box);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Gives the pixels an item covers, using the same placement code that paints it. If the two ever
// differed, a partial redraw would leave stale pixels behind. A fully transparent item covers
// nothing, so fading in counts as a change from an empty rectangle.
PixelRect DrawListRenderer::bounds(const engine::DrawItem& item, const Letterbox& box) {
    if (effectiveColor(item).a == 0) return {};
    if (item.kind == engine::DrawItem::Kind::Text) {
        IntRect at;
        return placeText(item, box, at) ? at : PixelRect{};
    }
    return imageRect(item, box);
}

DrawListRenderer::IntRect DrawListRenderer::imageRect(const engine::DrawItem& item,
                                                      const Letterbox& box) const {
    const engine::Rect w = canvasToWindow(box, item.rect);
    // Snapping both edges keeps neighbouring items and the pieces of a panel free of seams.
    const int x0 = roundInt(w.x), y0 = roundInt(w.y);
    // Items spanning 0 to 10.4 and 10.4 to 20.8 become 0 to 10 and 10 to 21. Rounding the second
    // width by itself would give 10 and leave column 20 bare.
    return IntRect{x0, y0, roundInt(w.x + w.w) - x0, roundInt(w.y + w.h) - y0};
}

// The source is chosen in a fixed order: a picture wins over a sprite, and an item with neither is
// a plain panel.
void DrawListRenderer::drawImage(const engine::DrawItem& item, const Letterbox& box) {
    const IntRect r = imageRect(item, box);
    if (r.w <= 0 || r.h <= 0) return;
    const engine::Color color = effectiveColor(item);
    if (color.a == 0) return;

    if (item.picture) {
        // A picture without a texture draws nothing, whereas a missing sprite gets a visible
        // placeholder.
        if (SDL_Texture* t = picture(item.picture)) drawTexture(t, r, color);
        return;
    }
    if (item.sprite.empty()) {
        drawPanel(r, roundInt(item.cornerRadius * box.scale), color);
        return;
    }
    if (SDL_Texture* t = sprite(item.sprite))
        drawTexture(t, r, color);
    else
        drawMissingSprite(r, color.a);
}

void DrawListRenderer::drawTexture(SDL_Texture* texture, const IntRect& r, engine::Color color) {
    // When the output keeps its pixels, the texture is first brought to the exact target size. The
    // copy to the output is then one to one, and no scaling takes place under the clip of a
    // partial redraw.
    if (keepsPixels_) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        if (w != r.w || h != r.h) texture = scaledCopy(texture, r.w, r.h);
    }
    // Textures are shared between items, so colour and alpha are set for each draw rather than
    // relied on from the last one.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    const SDL_Rect dst{r.x, r.y, r.w, r.h};
    SDL_RenderCopy(renderer_, texture, nullptr, &dst);
}

void DrawListRenderer::drawPanel(const IntRect& r, int radius, engine::Color c) {
    // Corners may not meet past the middle: a 30 x 10 panel asked for radius 8 gets 5.
    radius = std::clamp(radius, 0, std::min(r.w, r.h) / 2);
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_Texture* disc = radius > 0 ? corner(radius) : nullptr;
    // Radius 0 and a disc that could not be made both end in a plain rectangle.
    if (!disc) {
        const SDL_Rect all{r.x, r.y, r.w, r.h};
        SDL_RenderFillRect(renderer_, &all);
        return;
    }
    const int x1 = r.x + r.w, y1 = r.y + r.h;
    // The three fills and four corners do not overlap, so a translucent colour is blended once per
    // pixel. A 100 x 40 panel with radius 10 gets a 100 x 20 band and two 80 x 10 strips.
    const SDL_Rect fills[3] = {{r.x, r.y + radius, r.w, r.h - 2 * radius},
                               {r.x + radius, r.y, r.w - 2 * radius, radius},
                               {r.x + radius, y1 - radius, r.w - 2 * radius, radius}};
    for (const SDL_Rect& f : fills)
        if (f.w > 0 && f.h > 0) SDL_RenderFillRect(renderer_, &f);
    SDL_SetTextureColorMod(disc, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(disc, c.a);
    const int q = radius;
    // Each quarter of the disc texture goes to the matching corner of the panel, unscaled.
    const SDL_Rect src[4] = {{0, 0, q, q}, {q, 0, q, q}, {0, q, q, q}, {q, q, q, q}};
    const SDL_Rect dst[4] = {
        {r.x, r.y, q, q}, {x1 - q, r.y, q, q}, {r.x, y1 - q, q, q}, {x1 - q, y1 - q, q, q}};
    for (int i = 0; i < 4; ++i) SDL_RenderCopy(renderer_, disc, &src[i], &dst[i]);
}

void DrawListRenderer::drawMissingSprite(const IntRect& r, std::uint8_t alpha) {
    engine::Color fill = kMissingSprite;
    fill.a = alpha;
    drawPanel(r, 0, fill);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, kMissingSpriteMark.r, kMissingSpriteMark.g, kMissingSpriteMark.b,
                           alpha);
    // Line ends are inclusive, so these are the last pixels inside: x = 10 with width 5 ends at
    // 14. In drawPanel() x1 and y1 lie one past the edge.
    const int x1 = r.x + r.w - 1, y1 = r.y + r.h - 1;
    const SDL_Rect border{r.x, r.y, r.w, r.h};
    SDL_RenderDrawRect(renderer_, &border);
    SDL_RenderDrawLine(renderer_, r.x, r.y, x1, y1);
    SDL_RenderDrawLine(renderer_, r.x, y1, x1, r.y);
}

void DrawListRenderer::drawText(const engine::DrawItem& item, const Letterbox& box) {
    const engine::Color color = effectiveColor(item);
    if (color.a == 0) return;
    IntRect at;
    if (const TextEntry* e = placeText(item, box, at)) drawTexture(e->texture, at, color);
}

const DrawListRenderer::TextEntry* DrawListRenderer::placeText(const engine::DrawItem& item,
                                                               const Letterbox& box, IntRect& at) {
    if (item.text.empty()) return nullptr;
    const engine::Rect w = canvasToWindow(box, item.rect);
    const int widthPx = std::max(0, roundInt(w.w));
    const TextEntry& e = text(TextKey{item.text, std::max(1, roundInt(item.fontSize * box.scale)), item.bold,
                                      widthPx, std::max(0, roundInt(w.h)), item.align, item.wrap});
    if (!e.texture) return nullptr;
    float x = w.x;
    switch (item.align) {
        case engine::TextAlign::Left:
            break;
        case engine::TextAlign::Center:
            x += (static_cast<float>(widthPx) - static_cast<float>(e.width)) / 2;
            break;
        case engine::TextAlign::Right:
            x += static_cast<float>(widthPx - e.width);
            break;
    }
    const float y = w.y + (w.h - static_cast<float>(e.height)) / 2;
    at = IntRect{roundInt(x), roundInt(y), e.width, e.height};
    return &e;
}

const DrawListRenderer::TextEntry& DrawListRenderer::text(const TextKey& key) {
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    TextEntry entry;
    entry.lastUsed = frame_;
    const MeasureAt measure = [this, &key](int size, std::string_view s) {
        TTF_Font* f = fonts_.get(size, key.bold);
        int tw = 0, th = 0;
        if (!f || TTF_SizeUTF8(f, std::string(s).c_str(), &tw, &th) != 0) return 0;
        return tw;
    };
    const LineSkipAt lineSkip = [this, &key](int size) {
        TTF_Font* f = fonts_.get(size, key.bold);
        return f ? TTF_FontLineSkip(f) : size;
    };
    const FittedLines fitted =
        fonts_.get(key.pixelSize, key.bold)
            ? fitLines(key.text, key.width, key.height, key.wrap, key.pixelSize, measure, lineSkip)
            : FittedLines{};
    if (TTF_Font* font = fitted.pixelSize > 0 ? fonts_.get(fitted.pixelSize, key.bold) : nullptr) {
        const std::vector<std::string>& lines = fitted.lines;
        std::vector<SurfacePtr> rendered;
        int blockW = key.width;
        for (const std::string& line : lines) {
            SurfacePtr s(line.empty()
                             ? nullptr
                             : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}));
            if (s) blockW = std::max(blockW, s->w);
            rendered.push_back(std::move(s));
        }
        const int skip = std::max(1, TTF_FontLineSkip(font));
        const int blockH = skip * static_cast<int>(lines.size());
        SurfacePtr block(blockW > 0
                             ? SDL_CreateRGBSurfaceWithFormat(0, blockW, blockH, 32, SDL_PIXELFORMAT_ARGB8888)
                             : nullptr);
        if (block) {
            SDL_FillRect(block.get(), nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
            for (std::size_t i = 0; i < rendered.size(); ++i) {
                SDL_Surface* s = rendered[i].get();
                if (!s) continue;
                int x = 0;
                if (key.align == engine::TextAlign::Center) x = (blockW - s->w) / 2;
                if (key.align == engine::TextAlign::Right) x = blockW - s->w;
                SDL_Rect dst{x, skip * static_cast<int>(i), s->w, s->h};
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);  // copy coverage as it is
                SDL_BlitSurface(s, nullptr, block.get(), &dst);
            }
            entry.texture = SDL_CreateTextureFromSurface(renderer_, block.get());
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                entry.width = blockW;
                entry.height = blockH;
            }
        }
    }
    return texts_.emplace(key, entry).first->second;
}

// Sprites carry no use stamp and stay cached until the renderer object goes away.
SDL_Texture* DrawListRenderer::sprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    const std::string path = findAsset(options_.assetDirs, "sprites", name, {".png"});
    if (path.empty()) {
        std::fprintf(stderr, "kviz: sprite \"%s\" not found; drawing a placeholder\n", name.c_str());
    } else if (SurfacePtr s{IMG_Load(path.c_str())}) {
        texture = SDL_CreateTextureFromSurface(renderer_, s.get());
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
    } else {
        std::fprintf(stderr, "kviz: sprite %s does not load: %s\n", path.c_str(), IMG_GetError());
    }
    // Null is stored too, so a missing file is searched for and reported only once.
    sprites_[name] = texture;
    return texture;
}

SDL_Texture* DrawListRenderer::picture(const platform::PicturePtr& pic) {
    auto it = pictures_.find(pic.get());
    // The map is keyed by address, and a new picture may get the address of one already freed.
    // Comparing the locked owner with pic tells the two apart.
    if (it != pictures_.end() && it->second.owner.lock() == pic) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    if (it != pictures_.end()) {
        // Scaled copies are found by the address of their source texture, so they must go together
        // with it.
        forgetScaledCopies(it->second.texture);
        destroy(it->second.texture);
        pictures_.erase(it);
    }
    SDL_Texture* texture = nullptr;
    // SDL_UpdateTexture reads height rows of width * 4 bytes, so a pixel vector shorter than that
    // must not reach it.
    const bool sane = !pic->empty() && pic->width <= kMaxPictureSide && pic->height <= kMaxPictureSide &&
                      pic->rgba.size() >= static_cast<std::size_t>(pic->width) * pic->height * 4;
    if (sane) {
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                    pic->width, pic->height);
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, pic->rgba.data(), pic->width * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
    }
    pictures_[pic.get()] = PictureEntry{pic, texture, frame_};
    return texture;
}

// A white disc with soft edges; its quarters are the corners of every panel of that radius.
SDL_Texture* DrawListRenderer::corner(int radius) {
    if (auto it = corners_.find(radius); it != corners_.end()) return it->second;
    const int size = radius * 2;
    SDL_Texture* texture = nullptr;
    if (SurfacePtr s{SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888)}) {
        SDL_LockSurface(s.get());
        const float rr = static_cast<float>(radius);
        for (int y = 0; y < size; ++y) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < size; ++x) {
                // Distances are measured from pixel centres, hence the added half.
                const float dx = static_cast<float>(x) + 0.5f - rr, dy = static_cast<float>(y) + 0.5f - rr;
                // Coverage falls from 1 to 0 across one pixel at the rim. With radius 10, a
                // distance of 9.5 gives 1, 10 gives 0.5 (alpha 128) and 10.5 gives 0.
                const float coverage = std::clamp(rr - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                row[x] = (static_cast<std::uint32_t>(std::lround(coverage * 255)) << 24) | 0x00FFFFFFu;
            }
        }
        SDL_UnlockSurface(s.get());
        texture = SDL_CreateTextureFromSurface(renderer_, s.get());
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // Clearing before the insert spares the disc just made, which the caller is about to draw
    // with.
    if (corners_.size() > 64) {
        for (auto& [r, t] : corners_) destroy(t);
        corners_.clear();
    }
    corners_[radius] = texture;
    return texture;
}

// Returns the source at exactly w x h, made once and then reused. If no copy can be made it
// returns the source itself, and the caller's copy to the output does the scaling.
SDL_Texture* DrawListRenderer::scaledCopy(SDL_Texture* source, int w, int h) {
    const auto key = std::make_tuple(source, w, h);
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        it->second.lastUsed = frame_;
        // A cached null records that an earlier attempt failed.
        return it->second.texture ? it->second.texture : source;
    }
    SDL_Texture* copy = nullptr;
    if (w <= kMaxPictureSide && h <= kMaxPictureSide)
        copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (copy) {
        // This can run in the middle of drawItems(), so the clip and render target found here are
        // put back before returning.
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        const bool clipped = SDL_RenderIsClipEnabled(renderer_);
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(source, &blend);
        SDL_SetRenderTarget(renderer_, copy);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // The same scaling a scaled copy into the window does, once, without tint or blending.
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        // The source may still carry the tint of an earlier draw, which would otherwise be baked
        // into the copy.
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        SDL_RenderCopy(renderer_, source, nullptr, nullptr);
        // Only the blend mode is restored; drawTexture() sets colour and alpha itself before each
        // use.
        SDL_SetTextureBlendMode(source, blend);
        SDL_SetRenderTarget(renderer_, target);
        SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    }
    scaled_[key] = ScaledEntry{copy, frame_};
    return copy ? copy : source;
}

// Call this when a source texture is about to be destroyed. A later texture could get the same
// address and would then be shown with the old texture's scaled pixels.
void DrawListRenderer::forgetScaledCopies(SDL_Texture* source) {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (std::get<0>(it->first) == source) {
            destroy(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

// Walks the items on show through the same lookups that drawing uses, purely to renew their
// stamps, then drops what has gone unused for too long. Without the walk, a still screen would
// lose its textures and have to rebuild them at the next partial redraw.
void DrawListRenderer::evictUnused() {
    // What the output shows is in use even when no frame has drawn it for a while.
    if (drawnValid_) {
        const Letterbox box = fitCanvas(drawnWidth_, drawnHeight_);
        for (const engine::DrawItem& item : drawn_) {
            if (item.kind == engine::DrawItem::Kind::Text) {
                IntRect at;
                // The result is not needed; the lookup inside renews the stamp.
                placeText(item, box, at);
                continue;
            }
            SDL_Texture* t = item.picture          ? picture(item.picture)
                             : item.sprite.empty() ? nullptr
                                                   : sprite(item.sprite);
            const IntRect r = imageRect(item, box);
            // The same size test as in drawTexture(), so the copies kept are those the next draw
            // would ask for.
            if (t && keepsPixels_ && !r.empty()) {
                int w = 0, h = 0;
                SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
                if (w != r.w || h != r.h) scaledCopy(t, r.w, r.h);
            }
        }
    }
    dropUnused(scaled_, frame_);
    // Text needs no forgetScaledCopies(), because it is placed at its texture's own size and so is
    // not scaled.
    dropUnused(texts_, frame_);
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // A picture nobody holds any more goes at once, whatever its stamp, since no later item
        // can refer to it.
        if (it->second.owner.expired() || frame_ - it->second.lastUsed > kKeepUnusedFrames) {
            forgetScaledCopies(it->second.texture);
            destroy(it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::sdl
