/*
 * Collects changed rectangles into a short list. Add clips each one to the bounds, puts it in by
 * joining or by splitting, then merges the cheapest pairs until the list fits the limit. Each of
 * these steps leaves the list free of overlaps, which is what lets Area be a plain sum and
 * JoinExact judge by areas alone.
 */
#include "platform/render/dirty_region.h"

#include <limits>

namespace pw {
namespace {

// Widened before multiplying, as the product of two sides can exceed an int.
long long AreaOf(const PixelRect& r) {
    return r.Empty() ? 0 : static_cast<long long>(r.Width) * r.Height;
}

// Appends to `out` the parts of `rect` outside `hole`: bands above and below,
// and beside it.
void Subtract(const PixelRect& rect, const PixelRect& hole, std::vector<PixelRect>& out) {
    PixelRect cut = rect.Intersect(hole);
    if (cut.Empty()) {
        out.push_back(rect);
        return;
    }
    // The bands above and below take the full width and the side parts only the cut's height, so
    // no corner is held twice. Cutting the middle 4x4 out of a 10x10 leaves 10x3 twice and 3x4
    // twice: 84 pixels, which is 100 less 16.
    const PixelRect parts[4] = {
        {rect.X, rect.Y, rect.Width, cut.Y - rect.Y},
        {rect.X, cut.Bottom(), rect.Width, rect.Bottom() - cut.Bottom()},
        {rect.X, cut.Y, cut.X - rect.X, cut.Height},
        {cut.Right(), cut.Y, rect.Right() - cut.Right(), cut.Height},
    };
    for (const PixelRect& part : parts) {
        if (!part.Empty()) out.push_back(part);
    }
}

}  // namespace

// A limit of 0 becomes 1, because with a single rectangle held the merge loop in Add would have no
// pair to join.
DirtyRegion::DirtyRegion(PixelRect bounds, std::size_t maxRects, Overlaps overlaps)
    : _bounds(bounds), _maxRects(maxRects < 1 ? 1 : maxRects), _overlaps(overlaps) {}

void DirtyRegion::Add(PixelRect rect) {
    rect = rect.Intersect(_bounds);
    if (rect.Empty()) return;
    if (_overlaps == Overlaps::Split) {
        InsertApart(rect);
    } else {
        Insert(rect);
    }
    while (_rects.size() > _maxRects) {
        std::size_t bestA = 0, bestB = 1;
        long long bestWaste = std::numeric_limits<long long>::max();
        for (std::size_t a = 0; a < _rects.size(); ++a) {
            for (std::size_t b = a + 1; b < _rects.size(); ++b) {
                // The pixels the union covers that neither rectangle holds. Two 2x2 squares with a
                // 2x2 gap between them give 12 - 4 - 4 = 4.
                long long waste = AreaOf(_rects[a].Union(_rects[b])) - AreaOf(_rects[a]) -
                                  AreaOf(_rects[b]);
                if (waste < bestWaste) {
                    bestWaste = waste;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        PixelRect joined = _rects[bestA].Union(_rects[bestB]);
        // bestB is the larger index, so it goes first; erasing bestA first would shift it.
        _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(bestB));
        _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(bestA));
        // Used in split mode too, since the union may overlap other rectangles and must then
        // swallow them.
        Insert(joined);
    }
}

void DirtyRegion::Insert(PixelRect rect) {
    // A union can reach rectangles that the parts did not: repeat until none overlaps.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < _rects.size(); ++i) {
            if (_rects[i].Intersect(rect).Empty()) continue;
            rect = rect.Union(_rects[i]);
            _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(i));
            grew = true;
            break;
        }
    }
    _rects.push_back(rect);
}

void DirtyRegion::InsertApart(PixelRect rect) {
    std::vector<PixelRect> pieces{rect}, next;
    // Each held rectangle cuts what the ones before it left, so the surviving pieces overlap
    // neither the list nor each other. No pieces left means the area was already held.
    for (const PixelRect& held : _rects) {
        next.clear();
        for (const PixelRect& piece : pieces)
            Subtract(piece, held, next);
        pieces.swap(next);
        if (pieces.empty()) return;
    }
    _rects.insert(_rects.end(), pieces.begin(), pieces.end());
    JoinExact();
}

void DirtyRegion::JoinExact() {
    // Two that never overlap make a rectangle exactly when their union wastes nothing.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t a = 0; a < _rects.size() && !joined; ++a) {
            for (std::size_t b = a + 1; b < _rects.size() && !joined; ++b) {
                PixelRect both = _rects[a].Union(_rects[b]);
                // A 4x2 beside a 3x2 joins, as 14 = 8 + 6; beside a 3x3 the union is 7x3 = 21
                // against 17, and both stay.
                if (AreaOf(both) != AreaOf(_rects[a]) + AreaOf(_rects[b])) continue;
                _rects[a] = both;
                _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(b));
                // Ends both loops, because the grown rectangle may now match one passed over
                // earlier; the scan starts again from the front.
                joined = true;
            }
        }
    }
}

long long DirtyRegion::Area() const {
    long long area = 0;
    for (const PixelRect& r : _rects)
        area += AreaOf(r);
    return area;
}

}  // namespace pw
