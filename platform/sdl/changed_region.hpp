#pragma once
// What changed between two frames, in output pixels: a few rectangles that hold every pixel the
// changed items drew in the old frame or draw in the new one. Rectangles that overlap or nearly
// touch are merged; past a handful they become their bounding box.

#include <vector>

#include "platform/engine/backend.hpp"

namespace platform::sdl {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool intersects(const PixelRect& o) const {
        return !empty() && !o.empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    PixelRect intersection(const PixelRect& o) const;
    PixelRect united(const PixelRect& o) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class ChangedRegion {
public:
    void add(const PixelRect& r);
    bool empty() const { return rects_.empty(); }
    const std::vector<PixelRect>& rects() const { return rects_; }

private:
    std::vector<PixelRect> rects_;
};

// Whether two draw items put the same pixels on the screen (a picture by identity).
bool drawsTheSame(const engine::DrawItem& a, const engine::DrawItem& b);

// The region to redraw when the frame `now` replaces `before`: each item's pixels are in the
// matching bounds list. Items are matched by position when both frames have as many; otherwise
// the frames share a first and a last run and everything between counts as changed.
ChangedRegion changedRegion(const engine::DrawList& before, const std::vector<PixelRect>& beforeBounds,
                            const engine::DrawList& now, const std::vector<PixelRect>& nowBounds);

}  // namespace platform::sdl
