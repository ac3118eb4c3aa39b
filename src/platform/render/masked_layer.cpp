/*
 * Keeps a texture equal to a picture with its alpha scaled by a mask. Sync decides how much is
 * stale: a new picture, mask, mask size or renderer means composing everything, otherwise just the
 * picture area under the mask's dirty rectangle. Compose does the blending into a plain buffer,
 * which is then uploaded. The texture belongs to the renderer that made it, so that renderer's
 * pointer and serial are kept and checked before the texture is destroyed.
 */
#include "platform/render/masked_layer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"

namespace pw {

MaskedLayer::~MaskedLayer() {
    Release();
}

void MaskedLayer::Release() {
    // The owner may be gone before the layer, so it is called only if still alive. The picture is
    // kept, and the next Sync builds a new texture from it.
    if (Renderer::IsAlive(_owner, _ownerSerial)) _owner->DestroyTexture(_texture);
    _owner = nullptr;
    _texture = {};
    _lastMask = nullptr;
    _pictureChanged = true;
}

// With a null or empty picture Sync returns early, and the old texture stays until Release.
void MaskedLayer::SetPicture(std::shared_ptr<const Image> picture) {
    _picture = std::move(picture);
    _pictureChanged = true;
}

PixelRect MaskedLayer::PictureRectFor(PixelRect maskRect, int maskWidth, int maskHeight) const {
    if (maskWidth <= 0 || maskHeight <= 0 || !_picture) return {};
    const Image& picture = *_picture;
    double sx = static_cast<double>(picture.Width()) / maskWidth;
    double sy = static_cast<double>(picture.Height()) / maskHeight;
    // Floor and ceil round outwards so that partly covered pixels count. A picture 400 wide under
    // a mask 100 wide has sx = 4: mask pixels 10 to 14 give 9 * 4 = 36 up to 16 * 4 = 64.
    int x0 = static_cast<int>(std::floor((maskRect.X - 1) * sx));
    int y0 = static_cast<int>(std::floor((maskRect.Y - 1) * sy));
    int x1 = static_cast<int>(std::ceil((maskRect.Right() + 1) * sx));
    int y1 = static_cast<int>(std::ceil((maskRect.Bottom() + 1) * sy));
    return PixelRect{x0, y0, x1 - x0, y1 - y0}.Intersect(
        {0, 0, picture.Width(), picture.Height()});
}

void MaskedLayer::Compose(const RenderTexture& mask, PixelRect area, std::uint8_t* to,
                          std::size_t pitch) const {
    const int maskWidth = mask.Width(), maskHeight = mask.Height();
    const Image& picture = *_picture;
    float sx = static_cast<float>(maskWidth) / picture.Width();
    float sy = static_cast<float>(maskHeight) / picture.Height();
    // Where each column samples the mask is the same on every row: worked out
    // once, with the same sums as per pixel.
    std::vector<int> left(static_cast<std::size_t>(area.Width));
    std::vector<int> right(left.size());
    std::vector<float> across(left.size());
    for (int x = area.X; x < area.Right(); ++x) {
        // Pixel centres are mapped to mask centres. At sx = 0.25, x = 4 gives 0.625: between mask
        // pixels 0 and 1, weight 0.625. x = 0 gives -0.375, where both neighbours clamp to pixel 0
        // and the weight no longer matters.
        float mx = (x + 0.5f) * sx - 0.5f;
        int x0 = static_cast<int>(std::floor(mx));
        auto i = static_cast<std::size_t>(x - area.X);
        left[i] = std::clamp(x0, 0, maskWidth - 1);
        right[i] = std::clamp(x0 + 1, 0, maskWidth - 1);
        across[i] = mx - x0;
    }
    const std::uint8_t* maskBytes = mask.Values();
    auto row = [&](int y) {
        return maskBytes + static_cast<std::size_t>(std::clamp(y, 0, maskHeight - 1)) * maskWidth;
    };
    for (int y = area.Y; y < area.Bottom(); ++y) {
        float my = (y + 0.5f) * sy - 0.5f;
        int y0 = static_cast<int>(std::floor(my));
        float fy = my - y0;
        const std::uint8_t* upper = row(y0);
        const std::uint8_t* lower = row(y0 + 1);
        const std::uint8_t* from =
            picture.Data() + (static_cast<std::size_t>(y) * picture.Width() + area.X) * 4;
        for (std::size_t i = 0; i < left.size(); ++i, from += 4, to += 4) {
            auto l = static_cast<std::size_t>(left[i]), r = static_cast<std::size_t>(right[i]);
            std::uint8_t a = upper[l], b = upper[r], c = lower[l], d = lower[r];
            std::memcpy(to, from, 3);
            // Four equal samples blend to themselves: fully covered keeps the
            // pixel, fully erased clears it, as the sums below would.
            if (a == b && a == c && a == d && (a == 255 || a == 0)) {
                to[3] = a == 255 ? from[3] : 0;
                continue;
            }
            float fx = across[i];
            // Across first, then down. With 255 on the left, 0 on the right and fx = 0.25, both
            // rows give 191.25, cover is 0.75 and an alpha of 200 becomes 150.
            float top = a + (b - a) * fx;
            float bottom = c + (d - c) * fx;
            float cover = (top + (bottom - top) * fy) / 255.0f;
            to[3] = static_cast<std::uint8_t>(std::lround(from[3] * cover));
        }
        // `to` has already moved past the row's pixels, so only the rest of the pitch is added.
        to += pitch - left.size() * 4;
    }
}

void MaskedLayer::Sync(Renderer& renderer, RenderTexture& mask) {
    // Returns before the dirty rectangle is taken, so a change waits for a Sync that can use it.
    if (!_picture || _picture->Empty() || !mask.IsCreated()) return;
    bool full = _pictureChanged || _owner != &renderer || _ownerSerial != renderer.Serial() ||
                !_texture || _lastMask != &mask || _maskWidth != mask.Width() ||
                _maskHeight != mask.Height();
    // Taken even when everything is composed, since that covers it too; left in place, it would be
    // composed again next time.
    std::optional<PixelRect> dirty = mask.TakeDirtyRect();
    if (full) {
        int width = _picture->Width(), height = _picture->Height();
        bool reuse = _texture && _owner == &renderer && _ownerSerial == renderer.Serial() &&
                     renderer.GetTextureSize(_texture) == TextureSize{width, height};
        if (reuse) {
            // A new mask over the same picture (the next level): written over the
            // texture in bands, so no second layer-sized texture or copy is made.
            std::size_t pitch = static_cast<std::size_t>(width) * 4;
            // A picture 1080 wide has a pitch of 4320 bytes, so a band is 60 rows. A row larger
            // than the limit still goes through, one at a time.
            int rows = std::max(1, static_cast<int>(MaxKeptPatchBytes / pitch));
            _patch.resize(pitch * static_cast<std::size_t>(std::min(rows, height)));
            for (int y = 0; y < height; y += rows) {
                PixelRect band{0, y, width, std::min(rows, height - y)};
                Compose(mask, band, _patch.data(), pitch);
                renderer.UpdateTexture(_texture, band, _patch.data(), pitch);
            }
        } else {
            // The old texture goes back to the renderer that made it, which need not be the one
            // passed in.
            if (Renderer::IsAlive(_owner, _ownerSerial)) _owner->DestroyTexture(_texture);
            // Only for the upload: afterwards the texture is the one copy.
            Image composed(width, height);
            Compose(mask, {0, 0, width, height}, composed.Data(), composed.Pitch());
            _texture = renderer.CreateTexture(composed);
        }
        _owner = &renderer;
        _ownerSerial = renderer.Serial();
        _lastMask = &mask;
        _maskWidth = mask.Width();
        _maskHeight = mask.Height();
        _pictureChanged = false;
        return;
    }
    if (!dirty) return;
    PixelRect area = PictureRectFor(*dirty, mask.Width(), mask.Height());
    if (area.Empty()) return;
    std::size_t pitch = static_cast<std::size_t>(area.Width) * 4;
    _patch.resize(pitch * static_cast<std::size_t>(area.Height));
    Compose(mask, area, _patch.data(), pitch);
    renderer.UpdateTexture(_texture, area, _patch.data(), pitch);
    // A stroke's patch is kept for the next; a whole-card change is not.
    if (_patch.size() > MaxKeptPatchBytes) std::vector<std::uint8_t>().swap(_patch);
}

}  // namespace pw
