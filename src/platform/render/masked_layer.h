#pragma once

#include <cstdint>

#include "platform/render/image.h"
#include "platform/render/pixel_rect.h"
#include "platform/render/texture.h"

namespace pw {

class Renderer;
class RenderTexture;

// A picture seen through a mask, as one texture: the picture's colours with
// its alpha multiplied by the mask's red channel (sampled smoothly, so a mask
// at a fraction of the picture's size still has soft edges). This is the
// scratch-off layer: where the mask is erased the layer turns transparent and
// what lies under it shows. Only the part under the mask's changed rectangle
// is composed and uploaded again.
class MaskedLayer {
public:
    MaskedLayer() = default;
    ~MaskedLayer();
    MaskedLayer(const MaskedLayer&) = delete;
    MaskedLayer& operator=(const MaskedLayer&) = delete;

    // The next Sync composes the whole picture again.
    void SetPicture(Image picture);
    const Image& Picture() const { return _picture; }

    // Brings the texture up to date with `mask`. Takes the mask's dirty
    // rectangle, so the mask's own SyncTexture must not be used alongside.
    void Sync(Renderer& renderer, RenderTexture& mask);
    TextureHandle Texture() const { return _texture; }
    // What the texture holds (as of the last Sync).
    const Image& Composed() const { return _composed; }
    void Release();

    // The picture's pixels covered by a rectangle of a mask of `maskWidth` x
    // `maskHeight`, widened by one mask pixel for the smooth sampling.
    PixelRect PictureRectFor(PixelRect maskRect, int maskWidth, int maskHeight) const;

private:
    void Compose(const RenderTexture& mask, PixelRect area);

    Image _picture;
    Image _composed;
    Renderer* _owner = nullptr;
    std::uint64_t _ownerSerial = 0;
    TextureHandle _texture;
    const RenderTexture* _lastMask = nullptr;
    int _maskWidth = 0;
    int _maskHeight = 0;
    bool _pictureChanged = true;
};

}  // namespace pw
