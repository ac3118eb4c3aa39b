#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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

    // The next Sync composes the whole picture again. The layer shares the
    // picture and reads it at every Sync: it must not change meanwhile.
    void SetPicture(std::shared_ptr<const Image> picture);
    void SetPicture(Image picture) { SetPicture(std::make_shared<const Image>(std::move(picture))); }

    // Brings the texture up to date with `mask`. Takes the mask's dirty
    // rectangle, so the mask's own SyncTexture must not be used alongside.
    void Sync(Renderer& renderer, RenderTexture& mask);
    // What is composed lives only in the texture: no copy is kept.
    TextureHandle Texture() const { return _texture; }
    void Release();

    // The picture's pixels covered by a rectangle of a mask of `maskWidth` x
    // `maskHeight`, widened by one mask pixel for the smooth sampling.
    PixelRect PictureRectFor(PixelRect maskRect, int maskWidth, int maskHeight) const;

private:
    // Writes `area` of the layer to `to`, rows `pitch` bytes apart.
    void Compose(const RenderTexture& mask, PixelRect area, std::uint8_t* to,
                 std::size_t pitch) const;

    static constexpr std::size_t MaxKeptPatchBytes = 256 * 1024;

    std::shared_ptr<const Image> _picture;
    std::vector<std::uint8_t> _patch;  // the changed area, on its way to the texture
    Renderer* _owner = nullptr;
    std::uint64_t _ownerSerial = 0;
    TextureHandle _texture;
    const RenderTexture* _lastMask = nullptr;
    int _maskWidth = 0;
    int _maskHeight = 0;
    bool _pictureChanged = true;
};

}  // namespace pw
