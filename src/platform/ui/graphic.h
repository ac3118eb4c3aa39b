#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/tween/tween.h"
#include "platform/ui/layout_element_source.h"

namespace pw {

class RectTransform;
class UIDrawContext;

// Base of everything the interface draws. A graphic with RaycastTarget set
// catches pointers over its rectangle (and so blocks what is under it).
class Graphic : public Component, public LayoutElementSource {
public:
    bool RaycastTarget = true;

    Color GetColor() const { return _color; }
    virtual void SetColor(Color color) { _color = color; }

    RectTransform& GetRectTransform() const;

    // A multiplier applied on top of the colour while drawing: controls use it
    // for their pressed or disabled looks without touching the colour itself.
    Color StateTint() const { return _stateTint; }
    void SetStateTint(Color tint) { _stateTint = tint; }

    // Draws in the graphic's local space; the context applies the rest.
    virtual void Draw(UIDrawContext& context) { (void)context; }
    // Whether a world point hits this graphic (its rectangle by default).
    virtual bool Raycast(Vector2 world) const;

    // Tween shortcuts; they die with this object.
    Tween DOColor(Color to, float duration);
    Tween DOFade(float alpha, float duration);

protected:
    Color _color = Color::White();
    Color _stateTint = Color::White();
};

}  // namespace pw
