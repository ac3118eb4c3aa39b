#pragma once

#include "platform/engine/math.h"
#include "platform/ui/pointer_event_data.h"

namespace pw {

// The wheel and trackpad callback: the event system sends each scroll to the
// first object, from the one under the pointer upwards, that implements it.
// `delta` is in wheel notches, positive up and to the right.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data, Vector2 delta) = 0;
};

}  // namespace pw
