#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace pw {

// The root of an interface tree. A root canvas covers the whole screen (its
// rectangle follows the screen size and its CanvasScaler); a nested canvas
// with OverrideSorting draws as its own layer, placed among all layers by
// SortingOrder (ties keep hierarchy order). A nested canvas without it draws
// in place like any child.
class Canvas : public Component {
public:
    int SortingOrder = 0;
    bool OverrideSorting = false;

    // No enabled canvas above it.
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // Starts its own layer in the drawing order.
    bool IsSortingRoot() const { return IsRootCanvas() || OverrideSorting; }
    // The order this canvas's layer sorts by (inherited when not overridden).
    int EffectiveSortingOrder() const;

    // Screen pixels per canvas unit (from the root's CanvasScaler, else 1).
    float ScaleFactor() const;
    // This canvas's rectangle in screen pixels (y up).
    Rect PixelRect() const;

    // A root canvas takes the screen's size; the interface system calls it every
    // frame before layout.
    void UpdateRootRect();

protected:
    void Awake() override { UpdateRootRect(); }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pw
