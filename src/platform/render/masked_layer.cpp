#include "platform/render/masked_layer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"

namespace pw {

MaskedLayer::~MaskedLayer() {
    Release();
}

void MaskedLayer::Release() {
    if (Renderer::IsAlive(_owner, _ownerSerial)) _owner->DestroyTexture(_texture);
    _owner = nullptr;
    _texture = {};
    _lastMask = nullptr;
    _pictureChanged = true;
}

void MaskedLayer::SetPicture(Image picture) {
    _picture = std::move(picture);
    _pictureChanged = true;
}

PixelRect MaskedLayer::PictureRectFor(PixelRect maskRect, int maskWidth, int maskHeight) const {
    if (maskWidth <= 0 || maskHeight <= 0) return {};
    double sx = static_cast<double>(_picture.Width()) / maskWidth;
    double sy = static_cast<double>(_picture.Height()) / maskHeight;
    int x0 = static_cast<int>(std::floor((maskRect.X - 1) * sx));
    int y0 = static_cast<int>(std::floor((maskRect.Y - 1) * sy));
    int x1 = static_cast<int>(std::ceil((maskRect.Right() + 1) * sx));
    int y1 = static_cast<int>(std::ceil((maskRect.Bottom() + 1) * sy));
    return PixelRect{x0, y0, x1 - x0, y1 - y0}.Intersect(
        {0, 0, _picture.Width(), _picture.Height()});
}

void MaskedLayer::Compose(const RenderTexture& mask, PixelRect area) {
    const Image& m = mask.Pixels();
    float sx = static_cast<float>(m.Width()) / _picture.Width();
    float sy = static_cast<float>(m.Height()) / _picture.Height();
    auto red = [&](int x, int y) {
        x = std::clamp(x, 0, m.Width() - 1);
        y = std::clamp(y, 0, m.Height() - 1);
        return static_cast<float>(m.Data()[(static_cast<std::size_t>(y) * m.Width() + x) * 4]);
    };
    for (int y = area.Y; y < area.Bottom(); ++y) {
        float my = (y + 0.5f) * sy - 0.5f;
        int y0 = static_cast<int>(std::floor(my));
        float fy = my - y0;
        for (int x = area.X; x < area.Right(); ++x) {
            float mx = (x + 0.5f) * sx - 0.5f;
            int x0 = static_cast<int>(std::floor(mx));
            float fx = mx - x0;
            float top = red(x0, y0) + (red(x0 + 1, y0) - red(x0, y0)) * fx;
            float bottom = red(x0, y0 + 1) + (red(x0 + 1, y0 + 1) - red(x0, y0 + 1)) * fx;
            float cover = (top + (bottom - top) * fy) / 255.0f;
            Pixel p = _picture.GetPixel(x, y);
            p.A = static_cast<std::uint8_t>(std::lround(p.A * cover));
            _composed.SetPixel(x, y, p);
        }
    }
}

void MaskedLayer::Sync(Renderer& renderer, RenderTexture& mask) {
    if (_picture.Empty() || !mask.IsCreated()) return;
    bool full = _pictureChanged || _owner != &renderer || _ownerSerial != renderer.Serial() ||
                !_texture || _lastMask != &mask || _maskWidth != mask.Width() ||
                _maskHeight != mask.Height();
    std::optional<PixelRect> dirty = mask.TakeDirtyRect();
    if (full) {
        if (Renderer::IsAlive(_owner, _ownerSerial)) _owner->DestroyTexture(_texture);
        _composed.Reset(_picture.Width(), _picture.Height());
        Compose(mask, {0, 0, _picture.Width(), _picture.Height()});
        _owner = &renderer;
        _ownerSerial = renderer.Serial();
        _texture = renderer.CreateTexture(_composed);
        _lastMask = &mask;
        _maskWidth = mask.Width();
        _maskHeight = mask.Height();
        _pictureChanged = false;
        return;
    }
    if (!dirty) return;
    PixelRect area = PictureRectFor(*dirty, mask.Width(), mask.Height());
    if (area.Empty()) return;
    Compose(mask, area);
    const std::uint8_t* origin =
        _composed.Data() + (static_cast<std::size_t>(area.Y) * _composed.Width() + area.X) * 4;
    renderer.UpdateTexture(_texture, area, origin, _composed.Pitch());
}

}  // namespace pw
