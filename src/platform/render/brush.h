#pragma once

#include <cstdint>
#include <vector>

namespace pw {

class Image;

// The shape of a scratch brush: a grid of strengths 0..255, the amount a stamp
// takes off (or adds to) each channel of the target under it.
class Brush {
public:
    Brush() = default;
    // A disc whose strength stays at `strength` (0..1 of full) out to
    // `hardness` of the radius and then falls smoothly to 0 at the edge.
    static Brush SoftRound(int diameter, float hardness = 0.5f, float strength = 1.0f);
    // The image's alpha is the strength (a white brush on transparency).
    static Brush FromImage(const Image& shape);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }
    std::uint8_t At(int x, int y) const {
        return _strength[static_cast<std::size_t>(y) * _width + x];
    }
    // Bilinear strength at a position in brush pixels (0,0 = centre of the first).
    float Sample(float x, float y) const;
    // Changes whenever the shape does, so resampled copies know when to rebuild.
    std::uint64_t Version() const { return _version; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _strength;
    std::uint64_t _version = 0;
};

}  // namespace pw
