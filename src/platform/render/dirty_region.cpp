#include "platform/render/dirty_region.h"

#include <limits>

namespace pw {
namespace {

long long AreaOf(const PixelRect& r) {
    return r.Empty() ? 0 : static_cast<long long>(r.Width) * r.Height;
}

}  // namespace

DirtyRegion::DirtyRegion(PixelRect bounds, std::size_t maxRects)
    : _bounds(bounds), _maxRects(maxRects < 1 ? 1 : maxRects) {}

void DirtyRegion::Add(PixelRect rect) {
    rect = rect.Intersect(_bounds);
    if (rect.Empty()) return;
    Insert(rect);
    while (_rects.size() > _maxRects) {
        std::size_t bestA = 0, bestB = 1;
        long long bestWaste = std::numeric_limits<long long>::max();
        for (std::size_t a = 0; a < _rects.size(); ++a) {
            for (std::size_t b = a + 1; b < _rects.size(); ++b) {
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
        _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(bestB));
        _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(bestA));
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

long long DirtyRegion::Area() const {
    long long area = 0;
    for (const PixelRect& r : _rects)
        area += AreaOf(r);
    return area;
}

}  // namespace pw
