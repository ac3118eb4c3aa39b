#pragma once

#include "platform/render/texture.h"
#include "platform/ui/graphic.h"

namespace pw {

// Draws any texture (a render target, a photo) over its rectangle.
class RawImage : public Graphic {
public:
    TextureHandle Texture;
    Rect UvRect{0.0f, 0.0f, 1.0f, 1.0f};  // v down

    void Draw(UIDrawContext& context) override;
};

}  // namespace pw
