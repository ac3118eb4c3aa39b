#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/weak_ref.h"
#include "platform/ui/i_begin_drag_handler.h"
#include "platform/ui/i_drag_handler.h"
#include "platform/ui/i_end_drag_handler.h"
#include "platform/ui/i_initialize_potential_drag_handler.h"
#include "platform/ui/scroll_handler.h"

namespace pw {

class RectTransform;

// A viewport over a larger content rectangle that the player drags. Released
// content keeps its speed and slows down (inertia); dragged past an edge it
// stretches with resistance and springs back (elastic). Every change of the
// content's position or size raises OnValueChanged with the normalized
// position (0 = left/bottom, 1 = right/top). The mouse wheel and a trackpad's
// two-finger swipe move it too, with the same edges as a drag.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool Horizontal = true;
    bool Vertical = true;
    MovementType Movement = MovementType::Elastic;
    // Seconds the content takes to spring back.
    float Elasticity = 0.1f;
    bool Inertia = true;
    // Fraction of speed kept after one second.
    float DecelerationRate = 0.135f;
    // Content units one wheel notch moves.
    float ScrollSensitivity = 120.0f;
    Event<Vector2> OnValueChanged;

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content.Reset(content); }
    // The visible area; the scroll rect's own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport.Reset(viewport); }

    Vector2 Velocity() const { return _velocity; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data, Vector2 delta) override;

protected:
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Where every content move goes; subclasses may refuse or adjust moves.
    virtual void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);

private:
    void UpdateBounds() const;
    void UpdatePrevData();
    Vector2 CalculateOffset(Vector2 delta) const;
    static float RubberDelta(float overStretching, float viewSize);

    WeakRef<RectTransform> _content;
    WeakRef<RectTransform> _viewport;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStartLocal;
    Vector2 _contentStartPosition;
    mutable Rect _viewBounds;
    mutable Rect _contentBounds;
    Rect _prevViewBounds;
    Rect _prevContentBounds;
    Vector2 _prevPosition;
};

}  // namespace pw
