#pragma once

#include <functional>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/input_events.h"

namespace pw {

class GameObject;
class Graphic;

// Routes pointers to the interface: each press goes to the topmost graphic
// under it in drawing order (canvas layers and groups honoured), then up the
// hierarchy to the first handler of each kind. Moving past DragThreshold turns
// a press into a drag, which cancels the click.
class EventSystem {
public:
    static inline bool Enabled = true;
    // Screen pixels a press must move before it becomes a drag.
    static inline float DragThreshold = 12.0f;

    // Every pointer event of the frame, in order.
    static void ProcessFrame(const InputEvents& input);
    static void Process(const PointerEvent& event);
    // A wheel or trackpad scroll goes to the topmost graphic under it, then up.
    static void Scroll(const ScrollEvent& event);

    // A renderer-space point (design pixels, y down) in screen pixels, y up.
    static Vector2 ToScreen(float designX, float designY);
    // The inverse, for tests that aim at an object.
    static Vector2 ToDesign(Vector2 screen);

    // The topmost graphic that takes pointers at a screen point (y up).
    static Graphic* RaycastGraphic(Vector2 screen);
    static GameObject* Raycast(Vector2 screen);

    // Forgets every pointer (scene changes, tests).
    static void Reset();
};

}  // namespace pw
