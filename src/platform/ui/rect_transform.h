#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/tween/tween.h"
#include "platform/ui/affine2d.h"

namespace pw {

// The layout rectangle of an interface object, in the anchor model: the
// anchors pick a region of the parent's rectangle (0..1 on each axis), the size
// delta grows or shrinks that region, the pivot is the point of the rectangle
// that sits at the anchored position (measured from the anchors' reference
// point). Scale and z rotation turn around the pivot.
//
// Interface space is y-up: a root canvas maps its units onto screen pixels with
// the origin at the bottom-left corner. Everything derived (rect, world matrix)
// is cached and recomputed after any rectangle anywhere changed.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform();

    // A new object under `parent` with a rect transform.
    static RectTransform& Create(std::string name, GameObject* parent = nullptr);
    static RectTransform& Create(std::string name, RectTransform& parent) {
        return Create(std::move(name), &parent.Owner());
    }

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    Vector3 LocalScale() const { return _localScale; }
    // Degrees around z, counter-clockwise.
    float Rotation() const { return _rotation; }

    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetLocalScale(Vector3 value);
    void SetLocalScale(float uniform) { SetLocalScale(Vector3{uniform, uniform, uniform}); }
    void SetRotation(float degrees);

    // The rectangle's lower-left and upper-right corners relative to the
    // anchors' corners.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // Anchors at the parent's corners with the given insets.
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
    // Makes the rectangle `size` long along the axis, keeping anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent and places the rectangle `inset` from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // In local space, relative to the pivot.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    RectTransform* ParentRect() const;
    // The pivot's place in the parent's local space.
    Vector2 LocalPosition() const;

    const Affine2D& LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return WorldToLocal().Apply(world); }
    // World position of the pivot.
    Vector2 Position() const { return LocalToWorld().Apply({0.0f, 0.0f}); }
    // Moves the anchored position so that the pivot lands on `world`.
    void SetPosition(Vector2 world);
    // Bottom-left, top-left, top-right, bottom-right, like the usual toolkits.
    void GetWorldCorners(Vector2 corners[4]) const;
    // Axis-aligned bounds of the world corners.
    Rect WorldRect() const;
    bool ContainsWorldPoint(Vector2 world) const;

    // Tween shortcuts, bound to this component so they die with it.
    Tween DOAnchorPos(Vector2 to, float duration);
    Tween DOAnchorPosX(float to, float duration);
    Tween DOAnchorPosY(float to, float duration);
    Tween DOScale(Vector3 to, float duration);
    Tween DOScale(float to, float duration);
    Tween DOScaleX(float to, float duration);
    Tween DOScaleY(float to, float duration);
    Tween DOSizeDelta(Vector2 to, float duration);
    Tween DORotate(float degrees, float duration);
    Tween DOPunchScale(Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

    // Invalidates every cached rectangle (the screen changed size, a parent moved).
    static void MarkAllDirty() { ++_epoch; }

protected:
    void OnDestroy() override;
    void OnTransformParentChanged() override { MarkAllDirty(); }

private:
    void Refresh() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector3 _localScale{1.0f, 1.0f, 1.0f};
    float _rotation = 0.0f;

    mutable std::uint64_t _cachedEpoch = 0;
    mutable Rect _rect;
    mutable Vector2 _localPosition;
    mutable Affine2D _world;

    static inline std::uint64_t _epoch = 1;
};

}  // namespace pw
