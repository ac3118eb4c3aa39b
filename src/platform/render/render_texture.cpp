/*
 * Blends brush stamps into an image of one byte per pixel while keeping a sum of the counted
 * values and a rectangle of what changed. DrawStamps gets a resampled kernel, clips each stamp to
 * the image and adds the difference that Apply returns to the sum, so Coverage only has to divide.
 * Writers of the whole image set or recount the sum and mark everything dirty. SyncTexture takes
 * the dirty rectangle to know what to upload, so a TakeDirtyRect made elsewhere removes that area
 * from the next upload.
 */
#include "platform/render/render_texture.h"

#include <algorithm>
#include <cmath>

#include "platform/render/brush.h"
#include "platform/render/renderer.h"

namespace pw {
namespace {

// `d` is the target's value and `s` the brush's. The arithmetic runs in int and is limited before
// narrowing: Add of 200 and 100 stores 255, not a wrapped 44. With d = 200 and s = 50, Subtract
// gives 0 and ReverseSubtract 150.
template <BlendOp Op>
std::uint8_t Combine(std::uint8_t d, std::uint8_t s) {
    if constexpr (Op == BlendOp::Add) {
        return static_cast<std::uint8_t>(std::min(255, d + s));
    } else if constexpr (Op == BlendOp::Subtract) {
        return static_cast<std::uint8_t>(std::max(0, s - d));
    } else if constexpr (Op == BlendOp::ReverseSubtract) {
        return static_cast<std::uint8_t>(std::max(0, d - s));
    } else if constexpr (Op == BlendOp::Min) {
        return std::min(d, s);
    } else {
        return std::max(d, s);
    }
}

// Sum of a row of `count` values, counted ones only.
int RowSum(const std::uint8_t* values, const std::uint8_t* counted, int count) {
    int sum = 0;
    // A null `counted` means that every pixel counts; testing it once here keeps the test out of
    // the loop.
    if (counted == nullptr) {
        for (int x = 0; x < count; ++x)
            sum += values[x];
    } else {
        for (int x = 0; x < count; ++x)
            sum += counted[x] != 0 ? values[x] : 0;
    }
    return sum;
}

// One stamp's pixels; returns the change of the sum over counted pixels. A row
// is a plain byte-wise operation the compiler turns into vector instructions.
template <BlendOp Op>
long long Apply(std::uint8_t* values, int targetWidth, const std::uint8_t* kernel, int kernelWidth,
                PixelRect area, int kernelX, int kernelY, const std::vector<std::uint8_t>& region) {
    long long delta = 0;
    for (int y = 0; y < area.Height; ++y) {
        // The cast widens the product to size_t before it can overflow an int. The region has the
        // same layout as the values, so this offset serves both.
        std::size_t rowStart = static_cast<std::size_t>(area.Y + y) * targetWidth + area.X;
        std::uint8_t* __restrict dst = values + rowStart;
        const std::uint8_t* __restrict src =
            kernel + static_cast<std::size_t>(kernelY + y) * kernelWidth + kernelX;
        const std::uint8_t* counted = region.empty() ? nullptr : region.data() + rowStart;
        // Summing the row before and after leaves the blend loop free of counting, and the
        // difference stays right when values saturate.
        int before = RowSum(dst, counted, area.Width);
        for (int i = 0; i < area.Width; ++i)
            dst[i] = Combine<Op>(dst[i], src[i]);
        delta += RowSum(dst, counted, area.Width) - before;
    }
    return delta;
}

}  // namespace

RenderTexture::~RenderTexture() {
    Release();
}

void RenderTexture::Create(int width, int height) {
    Release();
    // With a zero or negative size the state left by Release stands, so the counted pixels below
    // come to 0.
    if (width > 0 && height > 0) {
        _width = width;
        _height = height;
        _values.assign(static_cast<std::size_t>(width) * height, 0);
    }
    _region.clear();
    _countedPixels = static_cast<long long>(Width()) * Height();
    _redSum = 0;
    MarkAllDirty();
}

void RenderTexture::Release() {
    // The renderer may have been destroyed before this object, so its pointer is used only once
    // IsAlive has confirmed it.
    if (Renderer::IsAlive(_textureOwner, _ownerSerial)) _textureOwner->DestroyTexture(_texture);
    _textureOwner = nullptr;
    _texture = {};
    _width = _height = 0;
    _values = {};
    _region.clear();
    _countedPixels = 0;
    _redSum = 0;
    _dirty = {};
}

void RenderTexture::MarkAllDirty() {
    _dirty = {0, 0, Width(), Height()};
}

void RenderTexture::Clear(Pixel color) {
    std::fill(_values.begin(), _values.end(), color.R);
    // Each counted pixel now holds the same value, so the sum follows without a scan.
    _redSum = static_cast<long long>(color.R) * _countedPixels;
    MarkAllDirty();
}

void RenderTexture::CopyFrom(const Image& image) {
    // An image of the same size keeps the counted region, so coverage goes on being measured over
    // the same pixels.
    if (image.Width() != Width() || image.Height() != Height()) {
        _width = image.Empty() ? 0 : image.Width();
        _height = image.Empty() ? 0 : image.Height();
        _values.assign(static_cast<std::size_t>(_width) * _height, 0);
        // A counted region belongs to the old size; it no longer lines up.
        _region.clear();
        _countedPixels = static_cast<long long>(Width()) * Height();
    }
    const std::uint8_t* from = image.Data();
    // Takes the first of each pixel's four bytes, the red one. For an empty image `_values` is
    // empty too and `from` is not read.
    for (std::size_t i = 0; i < _values.size(); ++i)
        _values[i] = from[i * 4];
    RecountCoverage();
    MarkAllDirty();
}

void RenderTexture::Expand(PixelRect area, std::vector<std::uint8_t>& to) const {
    // `area` must lie inside the image, as nothing is clipped here; the dirty rectangle does,
    // because stamps are clipped before they join it.
    to.resize(static_cast<std::size_t>(area.Width) * area.Height * 4);
    std::uint8_t* out = to.data();
    for (int y = area.Y; y < area.Bottom(); ++y) {
        const std::uint8_t* row = _values.data() + static_cast<std::size_t>(y) * _width + area.X;
        for (int x = 0; x < area.Width; ++x, out += 4)
            std::fill_n(out, 4, row[x]);
    }
}

Image RenderTexture::ReadPixels() const {
    Image image(_width, _height);
    if (image.Empty()) return image;
    std::uint8_t* out = image.Data();
    for (std::size_t i = 0; i < _values.size(); ++i)
        std::fill_n(out + i * 4, 4, _values[i]);
    return image;
}

float RenderTexture::Coverage() const {
    if (_countedPixels == 0) return 0.0f;
    // Double keeps large sums exact where float would round them. With 100 counted pixels and a
    // sum of 12750 the result is 12750 / 25500 = 0.5.
    return static_cast<float>(static_cast<double>(_redSum) /
                              (255.0 * static_cast<double>(_countedPixels)));
}

float RenderTexture::RecountCoverage() {
    long long sum = 0;
    for (std::size_t i = 0; i < _values.size(); ++i) {
        if (Counted(i)) sum += _values[i];
    }
    _redSum = sum;
    return Coverage();
}

void RenderTexture::SetCoverageRegion(const Image& source, float cutOff) {
    _region.clear();
    _countedPixels = static_cast<long long>(Width()) * Height();
    if (!source.Empty() && IsCreated()) {
        _region.resize(static_cast<std::size_t>(_countedPixels));
        // Counted anew below. If no pixel passes, this stays 0 and Coverage returns 0, while the
        // region, full of zeros, still excludes every pixel.
        _countedPixels = 0;
        // A cut-off of 0.5 gives 127.5, so alpha 128 counts and 127 does not.
        float limit = std::clamp(cutOff, 0.0f, 1.0f) * 255.0f;
        for (int y = 0; y < Height(); ++y) {
            // Samples at the pixel's centre: with 100 source rows on 50 target rows, row 0 reads
            // source row 1 and row 49 reads row 99.
            int sy = static_cast<int>((y + 0.5f) * source.Height() / Height());
            for (int x = 0; x < Width(); ++x) {
                int sx = static_cast<int>((x + 0.5f) * source.Width() / Width());
                bool counted = source.GetPixel(sx, sy).A > limit;
                _region[static_cast<std::size_t>(y) * Width() + x] = counted ? 1 : 0;
                _countedPixels += counted ? 1 : 0;
            }
        }
    }
    // The sum must match the new region before the next stamp adds its difference to it.
    RecountCoverage();
}

const RenderTexture::Kernel& RenderTexture::KernelFor(const Brush& brush, float width,
                                                      float height) {
    int kw = std::max(1, static_cast<int>(std::lround(width)));
    int kh = std::max(1, static_cast<int>(std::lround(height)));
    // One kernel is cached, compared by rounded size: widths 31.6 and 32.4 both use 32. The
    // returned reference is to that cache, so a later call with another brush or size overwrites
    // what it shows.
    if (_kernel.BrushVersion == brush.Version() && _kernel.Width == kw && _kernel.Height == kh) {
        return _kernel;
    }
    _kernel.BrushVersion = brush.Version();
    _kernel.Width = kw;
    _kernel.Height = kh;
    _kernel.Strength.resize(static_cast<std::size_t>(kw) * kh);
    // Brush pixels per kernel pixel: above 1 when the brush is shrunk, below 1 when it is
    // enlarged.
    float scaleX = static_cast<float>(brush.Width()) / kw;
    float scaleY = static_cast<float>(brush.Height()) / kh;
    // Shrinking averages several samples per pixel, so a big brush drawn small
    // keeps its soft edge instead of aliasing.
    int samplesX = std::max(1, static_cast<int>(std::ceil(scaleX)));
    int samplesY = std::max(1, static_cast<int>(std::ceil(scaleY)));
    for (int y = 0; y < kh; ++y) {
        for (int x = 0; x < kw; ++x) {
            float sum = 0.0f;
            for (int sy = 0; sy < samplesY; ++sy) {
                // The half added finds the middle of each sample and the half taken off turns it
                // into a position counted from pixel centres. A brush 64 wide drawn at 16 takes 4
                // samples per axis, at 0, 1, 2 and 3 for the first pixel.
                float by = (y + (sy + 0.5f) / samplesY) * scaleY - 0.5f;
                for (int sx = 0; sx < samplesX; ++sx) {
                    sum += brush.Sample((x + (sx + 0.5f) / samplesX) * scaleX - 0.5f, by);
                }
            }
            long value = std::lround(sum / static_cast<float>(samplesX * samplesY));
            _kernel.Strength[static_cast<std::size_t>(y) * kw + x] =
                static_cast<std::uint8_t>(std::clamp(value, 0L, 255L));
        }
    }
    return _kernel;
}

void RenderTexture::DrawStamps(std::span<const BrushStamp> stamps, const Brush& brush, float width,
                               float height, BlendOp op) {
    if (!IsCreated() || brush.Empty() || stamps.empty()) return;
    // A non-finite or absurd size is bad input, not a huge stamp.
    if (!(width > 0.0f && height > 0.0f) || width > 65536.0f || height > 65536.0f) return;
    const Kernel& kernel = KernelFor(brush, width, height);
    const PixelRect bounds{0, 0, Width(), Height()};
    for (const BrushStamp& stamp : stamps) {
        // Only this stamp is skipped; the others are still drawn.
        if (!std::isfinite(stamp.X) || !std::isfinite(stamp.Y)) continue;
        // The limit keeps lround and the later sums with the kernel's size within an int, however
        // far away the stamp is.
        float left = std::clamp(stamp.X - kernel.Width * 0.5f, -1e8f, 1e8f);
        float top = std::clamp(stamp.Y - kernel.Height * 0.5f, -1e8f, 1e8f);
        PixelRect full{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                       kernel.Width, kernel.Height};
        PixelRect area = full.Intersect(bounds);
        if (area.Empty()) continue;
        // Where the visible part starts in the kernel: a kernel 10 wide centred at x = 2 starts at
        // -3, so drawing begins at its column 3.
        int kx = area.X - full.X, ky = area.Y - full.Y;
        std::uint8_t* pixels = _values.data();
        const std::uint8_t* k = kernel.Strength.data();
        // The operation is chosen once per stamp, so that Apply's pixel loop is compiled for a
        // single one.
        switch (op) {
            case BlendOp::Add:
                _redSum +=
                    Apply<BlendOp::Add>(pixels, Width(), k, kernel.Width, area, kx, ky, _region);
                break;
            case BlendOp::Subtract:
                _redSum += Apply<BlendOp::Subtract>(pixels, Width(), k, kernel.Width, area, kx, ky,
                                                    _region);
                break;
            case BlendOp::ReverseSubtract:
                _redSum += Apply<BlendOp::ReverseSubtract>(pixels, Width(), k, kernel.Width, area,
                                                           kx, ky, _region);
                break;
            case BlendOp::Min:
                _redSum +=
                    Apply<BlendOp::Min>(pixels, Width(), k, kernel.Width, area, kx, ky, _region);
                break;
            case BlendOp::Max:
                _redSum +=
                    Apply<BlendOp::Max>(pixels, Width(), k, kernel.Width, area, kx, ky, _region);
                break;
        }
        // A union is one bounding rectangle: two stamps far apart also mark what lies between
        // them.
        _dirty = _dirty.Union(area);
    }
}

std::optional<PixelRect> RenderTexture::TakeDirtyRect() {
    if (_dirty.Empty()) return std::nullopt;
    PixelRect dirty = _dirty;
    _dirty = {};
    return dirty;
}

void RenderTexture::SyncTexture(Renderer& renderer) {
    if (!IsCreated()) return;
    // The serial catches a new renderer at the old one's address, and the size check catches
    // CopyFrom, which can resize the pixels without dropping the texture.
    bool fresh = _textureOwner != &renderer || _ownerSerial != renderer.Serial() || !_texture ||
                 renderer.GetTextureSize(_texture) != TextureSize{Width(), Height()};
    if (fresh) {
        if (Renderer::IsAlive(_textureOwner, _ownerSerial)) _textureOwner->DestroyTexture(_texture);
        _textureOwner = &renderer;
        _ownerSerial = renderer.Serial();
        // Uploads every pixel, so the pending rectangle is dropped. If this yields an invalid
        // handle, the next call counts as fresh and tries again.
        _texture = renderer.CreateTexture(ReadPixels());
        _dirty = {};
        return;
    }
    std::optional<PixelRect> dirty = TakeDirtyRect();
    if (!dirty) return;
    Expand(*dirty, _uploadBuffer);
    renderer.UpdateTexture(_texture, *dirty, _uploadBuffer.data(),
                           static_cast<std::size_t>(dirty->Width) * 4);
}

}  // namespace pw
