#pragma once

#include <memory>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace pw {

// The interface's image graphic (named apart from the decoded-pixels Image of
// the renderer): a sprite tinted by the colour, drawn whole, nine-sliced or
// partly filled. Without a sprite it is a flat rectangle of its colour.
class UIImage : public Graphic {
public:
    enum class ImageType { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: where the fill starts: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    ImageType Type = ImageType::Simple;
    bool PreserveAspect = false;
    bool FillCenter = true;
    FillMethod Method = FillMethod::Horizontal;
    FillOrigin Origin = 0;
    float FillAmount = 1.0f;
    bool FillClockwise = true;
    // Sliced borders are drawn at border / multiplier canvas units.
    float PixelsPerUnitMultiplier = 1.0f;
    // Draws the sprite's luminance instead of its colours (locked items).
    bool Grayscale = false;

    const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
    // Loads by asset path; a missing file leaves no sprite (after a warning).
    void SetSprite(const std::string& assetPath);

    void Draw(UIDrawContext& context) override;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

    // The rectangle actually covered in Simple mode (narrower or lower with
    // PreserveAspect).
    Rect DrawnRect() const;

private:
    void DrawSliced(UIDrawContext& context, const Sprite& sprite, const Rect& rect, Color color);
    void DrawFilled(UIDrawContext& context, TextureHandle texture, const Rect& uv, const Rect& rect,
                    Color color);
    void DrawRadial(UIDrawContext& context, TextureHandle texture, const Rect& uv, const Rect& rect,
                    Color color);
    TextureHandle BakeGradient(const Sprite* sprite, const Rect& rect, float pixelScale);

    std::shared_ptr<const Sprite> _sprite;
};

}  // namespace pw
