#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/blend_op.h"
#include "platform/render/brush_stamp.h"
#include "platform/render/image.h"
#include "platform/render/pixel_rect.h"
#include "platform/render/texture.h"

namespace pw {

class Brush;
class Renderer;

// A render target in CPU memory, row 0 at the top: what the scratch card draws
// its brush into. The brush is white and every colour it is cleared with is a
// grey, so the four channels of a pixel are always alike: one byte a pixel is
// kept (the red one of what comes in), and pixels go out as four equal bytes.
// It keeps the coverage (mean value over the counted pixels) as a running sum
// that every write updates, so reading it is free, and it remembers the
// rectangle changed since the display texture was last brought up to date.
class RenderTexture {
public:
    RenderTexture() = default;
    RenderTexture(int width, int height) { Create(width, height); }
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    // (Re)allocates the pixels, all transparent black; a size of 0 releases.
    void Create(int width, int height);
    // Frees the pixels and the display texture.
    void Release();
    bool IsCreated() const { return !_values.empty(); }
    int Width() const { return _width; }
    int Height() const { return _height; }

    // With the colour's red on every channel.
    void Clear(Pixel color);
    // Takes the image's size and its red channel.
    void CopyFrom(const Image& image);
    // Every pixel as four equal bytes.
    Image ReadPixels() const;
    // One byte a pixel, rows of Width() bytes.
    const std::uint8_t* Values() const { return _values.data(); }

    // Draws every stamp, centred at its position in this target's pixels, with
    // the brush resampled to `width` x `height` pixels. The brush is white
    // (strength on all four channels) and combined by `op`.
    void DrawStamps(std::span<const BrushStamp> stamps, const Brush& brush, float width,
                    float height, BlendOp op = BlendOp::ReverseSubtract);
    void DrawStamp(BrushStamp stamp, const Brush& brush, float width, float height,
                   BlendOp op = BlendOp::ReverseSubtract) {
        DrawStamps(std::span(&stamp, 1), brush, width, height, op);
    }

    // Fraction of the counted pixels still covering: 1 all white, 0 all erased.
    // 0 when nothing is counted.
    float Coverage() const;
    // Recounts coverage from every pixel (verification and benchmarks); the
    // running sum is replaced by the result.
    float RecountCoverage();
    // Counts only pixels where `source` (resampled to this size) has alpha above
    // `cutOff` (0..1): a picture with transparent parts is covered only where it
    // shows. An empty image counts every pixel again.
    void SetCoverageRegion(const Image& source, float cutOff);

    // The rectangle changed since the last call (nothing when unchanged).
    std::optional<PixelRect> TakeDirtyRect();
    bool IsDirty() const { return !_dirty.Empty(); }

    // Brings the display texture up to date on `renderer`, creating it on first
    // use and uploading only the changed rectangle afterwards.
    void SyncTexture(Renderer& renderer);
    // The display texture of the last SyncTexture, or an invalid handle.
    TextureHandle DisplayTexture() const { return _texture; }

private:
    struct Kernel {
        std::uint64_t BrushVersion = 0;
        int Width = 0;
        int Height = 0;
        std::vector<std::uint8_t> Strength;  // one byte a pixel
    };

    const Kernel& KernelFor(const Brush& brush, float width, float height);
    void MarkAllDirty();
    bool Counted(std::size_t pixelIndex) const {
        return _region.empty() || _region[pixelIndex] != 0;
    }

    // Four equal bytes a pixel from `area` of the values, rows packed.
    void Expand(PixelRect area, std::vector<std::uint8_t>& to) const;

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _values;
    std::vector<std::uint8_t> _region;  // 1 where counted; empty = all counted
    long long _countedPixels = 0;
    long long _redSum = 0;  // sum of the values over counted pixels
    PixelRect _dirty;
    Kernel _kernel;
    Renderer* _textureOwner = nullptr;
    std::uint64_t _ownerSerial = 0;
    TextureHandle _texture;
    std::vector<std::uint8_t> _uploadBuffer;
};

}  // namespace pw
