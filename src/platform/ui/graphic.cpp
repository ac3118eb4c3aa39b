/*
 * Gives a graphic its rectangle, hit-tests against it and builds colour tweens that go through
 * GetColor and SetColor.
 */
#include "platform/ui/graphic.h"

#include "platform/ui/rect_transform.h"

namespace pw {

RectTransform& Graphic::GetRectTransform() const {
    RectTransform* rect = Owner().GetRectTransform();
    // Even this const call can add a component to the owner.
    if (rect == nullptr) rect = &Owner().AddComponent<RectTransform>();
    return *rect;
}

bool Graphic::Raycast(Vector2 world) const {
    return GetRectTransform().ContainsWorldPoint(world);
}

}  // namespace pw

namespace pw {

Tween Graphic::DOColor(Color to, float duration) {
    return Tween::To([this] { return GetColor(); }, [this](Color c) { SetColor(c); }, to, duration)
        .SetTarget(this);
}

Tween Graphic::DOFade(float alpha, float duration) {
    // The colour is read again at every step, so only alpha is overwritten.
    return Tween::To([this] { return GetColor().a; },
                     [this](float a) { SetColor(GetColor().WithAlpha(a)); }, alpha, duration)
        .SetTarget(this);
}

}  // namespace pw
