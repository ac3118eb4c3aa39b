#pragma once

#include "platform/engine/component.h"
#include "platform/engine/weak_ref.h"

namespace pw {

class Canvas;
class CanvasGroup;
class RectTransform;

// Holds a control's own canvas, rectangle and opacity group so other parts can
// raise it above overlays, move it or fade it (the tutorial spotlights
// controls with it). No behaviour of its own.
class CanvasObject : public Component {
public:
    WeakRef<pw::Canvas> Canvas;
    WeakRef<RectTransform> Rt;
    WeakRef<CanvasGroup> Cg;
};

}  // namespace pw
