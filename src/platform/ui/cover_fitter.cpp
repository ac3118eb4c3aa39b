/*
 * Grows the rectangle until the sprite's shape covers the parent's area, then centres it. Without
 * a sprite of positive size it takes the parent's size plus Padding.
 */
#include "platform/ui/cover_fitter.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_image.h"

namespace pw {

void CoverFitter::Fit(RectTransform& rect, const RectTransform& parent) {
    Vector2 area = parent.Size();
    if (area.x <= 0.0f || area.y <= 0.0f) return;
    Vector2 size{area.x + Padding, area.y + Padding};
    UIImage* image = Owner().GetComponent<UIImage>();
    const Sprite* sprite = image != nullptr ? image->GetSprite().get() : nullptr;
    if (sprite != nullptr && sprite->Size.x > 0.0f && sprite->Size.y > 0.0f) {
        float aspect = sprite->Size.x / sprite->Size.y;
        // For an area of 1000x500 and a Padding of 4, a square sprite has aspect 1 <= 2, so it
        // becomes 1004x1004.
        if (aspect <= area.x / area.y) {
            size.y = size.x / aspect;  // narrower than the area: match the width
        } else {
            size.x = size.y * aspect;
        }
    }
    Vector2 centre{0.5f, 0.5f};
    // Each setter runs only on a difference, so repeating a fit leaves the rectangle untouched.
    if (rect.AnchorMin() != centre || rect.AnchorMax() != centre) rect.SetAnchors(centre, centre);
    if (rect.SizeDelta() != size) rect.SetSizeDelta(size);
    if (rect.AnchoredPosition() != Vector2{}) rect.SetAnchoredPosition({});
}

}  // namespace pw
