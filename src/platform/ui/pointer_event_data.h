#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/weak_ref.h"

namespace pw {

// One pointer's press as the event system tracks it, handed to every handler.
// Positions are screen pixels, y up (interface world space).
struct PointerEventData {
    int PointerId = 0;
    bool IsMouse = false;
    // 0 is the primary button (a finger, the left mouse button).
    int Button = 0;
    Vector2 Position;
    Vector2 Delta;  // since the previous event of this pointer
    Vector2 PressPosition;
    WeakRef<GameObject> PointerPress;           // got the press (and maybe the click)
    WeakRef<GameObject> RawPointerPress;        // what was under the pointer at the press
    WeakRef<GameObject> PointerDrag;            // gets the drag, if one starts
    WeakRef<GameObject> PointerCurrentRaycast;  // what is under the pointer now
    bool Dragging = false;
    // Cleared once a drag starts: a released drag is not a click.
    bool EligibleForClick = false;
    bool Used = false;

    void Use() { Used = true; }
};

}  // namespace pw
