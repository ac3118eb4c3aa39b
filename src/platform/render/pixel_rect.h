#pragma once

#include <algorithm>

namespace pw {

// An integer rectangle of pixels: X, Y is the top-left pixel.
struct PixelRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    int Right() const { return X + Width; }
    int Bottom() const { return Y + Height; }

    PixelRect Intersect(const PixelRect& other) const {
        int x0 = std::max(X, other.X), y0 = std::max(Y, other.Y);
        int x1 = std::min(Right(), other.Right()), y1 = std::min(Bottom(), other.Bottom());
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }

    // The smallest rectangle holding both; an empty side is ignored.
    PixelRect Union(const PixelRect& other) const {
        if (Empty()) return other;
        if (other.Empty()) return *this;
        int x0 = std::min(X, other.X), y0 = std::min(Y, other.Y);
        int x1 = std::max(Right(), other.Right()), y1 = std::max(Bottom(), other.Bottom());
        return {x0, y0, x1 - x0, y1 - y0};
    }

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace pw
