#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/pixel_rect.h"

namespace pw {

// The parts of a frame that changed, as a few rectangles inside `bounds` that
// never overlap. Overlapping rectangles become one, or with `Overlaps::Split`
// the new one is cut around those there, so nothing between them is redrawn;
// past `maxRects` the two whose union wastes least are joined, so redrawing
// them stays a handful of passes.
class DirtyRegion {
public:
    enum class Overlaps { Join, Split };
    explicit DirtyRegion(PixelRect bounds, std::size_t maxRects = 16,
                         Overlaps overlaps = Overlaps::Join);

    void Add(PixelRect rect);
    const std::vector<PixelRect>& Rects() const { return _rects; }
    bool Empty() const { return _rects.empty(); }
    // Pixels covered (the rectangles never overlap).
    long long Area() const;
    PixelRect Bounds() const { return _bounds; }

private:
    // Puts `rect` in, joining it with every rectangle it overlaps.
    void Insert(PixelRect rect);
    // Puts in the parts of `rect` that no rectangle holds yet.
    void InsertApart(PixelRect rect);
    // Makes one of any two that are, side by side, a rectangle.
    void JoinExact();

    PixelRect _bounds;
    std::size_t _maxRects;
    Overlaps _overlaps;
    std::vector<PixelRect> _rects;
};

}  // namespace pw
