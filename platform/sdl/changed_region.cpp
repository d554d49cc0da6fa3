/*
 * Works out which parts of the output to repaint between two frames. changedRegion() compares
 * items with drawsTheSame() and passes the old and new bounds of what differs to
 * ChangedRegion::add(), which merges rectangles as they arrive. The bounds lists must run parallel
 * to their draw lists, as both are read with the same index.
 */
#include "platform/sdl/changed_region.hpp"

#include <algorithm>

namespace platform::sdl {

namespace {

constexpr std::size_t kMaxRects = 8;
constexpr int kMergeGap = 16;  // rectangles this close are cheaper drawn as one

// Growing {10, 10, 5, 5} by 16 gives {-6, -6, 37, 37}.
PixelRect grown(const PixelRect& r, int by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

}  // namespace

PixelRect PixelRect::intersection(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that only touch give the plain empty rectangle, not one with a zero or negative
    // side at some position.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::united(const PixelRect& o) const {
    // An empty rectangle must not take part, or its position, often 0,0, would stretch the result.
    if (empty()) return o;
    if (o.empty()) return *this;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    return {x0, y0, std::max(x + w, o.x + o.w) - x0, std::max(y + h, o.y + o.h) - y0};
}

void ChangedRegion::add(const PixelRect& r) {
    if (r.empty()) return;
    PixelRect merged = r;
    // Merging may make the rectangle meet others it did not meet before, so go round again.
    for (bool again = true; again;) {
        again = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            // With rows that overlap, a rectangle ending at x = 100 takes in one that starts at
            // 115 but not one that starts at 116.
            if (grown(*it, kMergeGap).intersects(merged)) {
                merged = merged.united(*it);
                // Erasing invalidates the iterator, so the scan starts over. Each new round has
                // one rectangle fewer, which ends the loop.
                rects_.erase(it);
                again = true;
                break;
            }
        }
    }
    rects_.push_back(merged);
    // The ninth separate rectangle turns the list into a single bounding box.
    if (rects_.size() > kMaxRects) {
        PixelRect all;
        for (const PixelRect& p : rects_) all = all.united(p);
        rects_ = {all};
    }
}

bool drawsTheSame(const engine::DrawItem& a, const engine::DrawItem& b) {
    return a.kind == b.kind && a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.w == b.rect.w &&
           a.rect.h == b.rect.h && a.color == b.color && a.opacity == b.opacity && a.look == b.look &&
           a.sprite == b.sprite && a.picture == b.picture && a.cornerRadius == b.cornerRadius &&
           a.text == b.text && a.fontSize == b.fontSize && a.align == b.align && a.bold == b.bold &&
           a.wrap == b.wrap;
}

ChangedRegion changedRegion(const engine::DrawList& before, const std::vector<PixelRect>& beforeBounds,
                            const engine::DrawList& now, const std::vector<PixelRect>& nowBounds) {
    ChangedRegion region;
    if (before.size() == now.size()) {
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (drawsTheSame(before[i], now[i])) continue;
            // An item that moved has to be wiped where it was and painted where it is now, so both
            // bounds count.
            region.add(beforeBounds[i]);
            region.add(nowBounds[i]);
        }
        return region;
    }
    const std::size_t shorter = std::min(before.size(), now.size());
    std::size_t first = 0;
    while (first < shorter && drawsTheSame(before[first], now[first])) ++first;
    std::size_t last = 0;  // items the two frames share at their ends
    // The limit keeps the two runs from claiming the same item. From A B C to A X B C, first is 1
    // and last is 2, so only X is added.
    while (last < shorter - first &&
           drawsTheSame(before[before.size() - 1 - last], now[now.size() - 1 - last]))
        ++last;
    for (std::size_t i = first; i < before.size() - last; ++i) region.add(beforeBounds[i]);
    for (std::size_t i = first; i < now.size() - last; ++i) region.add(nowBounds[i]);
    return region;
}

}  // namespace platform::sdl
