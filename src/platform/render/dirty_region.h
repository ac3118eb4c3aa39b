#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/pixel_rect.h"

namespace pw {

// The parts of a frame that changed, as a few rectangles inside `bounds`.
// Overlapping rectangles become one; past `maxRects` the two whose union wastes
// least are joined, so redrawing them stays a handful of passes.
class DirtyRegion {
public:
    explicit DirtyRegion(PixelRect bounds, std::size_t maxRects = 16);

    void Add(PixelRect rect);
    const std::vector<PixelRect>& Rects() const { return _rects; }
    bool Empty() const { return _rects.empty(); }
    // Pixels covered (the rectangles never overlap).
    long long Area() const;
    PixelRect Bounds() const { return _bounds; }

private:
    // Puts `rect` in, joining it with every rectangle it overlaps.
    void Insert(PixelRect rect);

    PixelRect _bounds;
    std::size_t _maxRects;
    std::vector<PixelRect> _rects;
};

}  // namespace pw
