// Tween shortcuts of RectTransform, kept apart from the rectangle arithmetic.
#include "platform/ui/rect_transform.h"

namespace pw {

// The lambdas capture `this`, so SetTarget is needed to tie the tween to this component. Writing
// through the setter invalidates the cached rectangles at each changed value.
Tween RectTransform::DOAnchorPos(Vector2 to, float duration) {
    return Tween::To([this] { return AnchoredPosition(); },
                     [this](Vector2 v) { SetAnchoredPosition(v); }, to, duration)
        .SetTarget(this);
}

Tween RectTransform::DOAnchorPosX(float to, float duration) {
    return Tween::To([this] { return AnchoredPosition().x; },
                     [this](float x) {
                         // y is read anew at each step, so a DOAnchorPosY tween running at the
                         // same time keeps its progress.
                         SetAnchoredPosition({x, AnchoredPosition().y});
                     },
                     to, duration)
        .SetTarget(this);
}

Tween RectTransform::DOAnchorPosY(float to, float duration) {
    return Tween::To([this] { return AnchoredPosition().y; },
                     [this](float y) {
                         SetAnchoredPosition({AnchoredPosition().x, y});
                     },
                     to, duration)
        .SetTarget(this);
}

Tween RectTransform::DOScale(Vector3 to, float duration) {
    return Tween::To([this] { return LocalScale(); }, [this](Vector3 v) { SetLocalScale(v); }, to,
                     duration)
        .SetTarget(this);
}

Tween RectTransform::DOScale(float to, float duration) {
    return DOScale(Vector3{to, to, to}, duration);
}

Tween RectTransform::DOScaleX(float to, float duration) {
    return Tween::To([this] { return LocalScale().x; },
                     [this](float x) {
                         // Only x is replaced; y and z come from the scale as it is now, which
                         // lets DOScaleY run alongside.
                         Vector3 s = LocalScale();
                         SetLocalScale(Vector3{x, s.y, s.z});
                     },
                     to, duration)
        .SetTarget(this);
}

Tween RectTransform::DOScaleY(float to, float duration) {
    return Tween::To([this] { return LocalScale().y; },
                     [this](float y) {
                         Vector3 s = LocalScale();
                         SetLocalScale(Vector3{s.x, y, s.z});
                     },
                     to, duration)
        .SetTarget(this);
}

// Animates the size delta, which is not the size once the anchors are apart: in a parent 400 wide
// with anchors 0 and 1, a target of 50 ends 450 wide.
Tween RectTransform::DOSizeDelta(Vector2 to, float duration) {
    return Tween::To([this] { return SizeDelta(); }, [this](Vector2 v) { SetSizeDelta(v); }, to,
                     duration)
        .SetTarget(this);
}

// Neither accessor wraps degrees, so from 350 a target of 10 lies 340 below and not 20 above.
Tween RectTransform::DORotate(float degrees, float duration) {
    return Tween::To([this] { return Rotation(); }, [this](float r) { SetRotation(r); }, degrees,
                     duration)
        .SetTarget(this);
}

// Writes the whole scale vector, so running it together with one of the DOScale tweens makes both
// write the same field.
Tween RectTransform::DOPunchScale(Vector3 punch, float duration, int vibrato, float elasticity) {
    return Tween::Punch([this] { return LocalScale(); }, [this](Vector3 v) { SetLocalScale(v); },
                        punch, duration, vibrato, elasticity)
        .SetTarget(this);
}

}  // namespace pw
