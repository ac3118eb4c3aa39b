#pragma once

#include "platform/ui/pointer_event_data.h"

namespace pw {

// The press of a pointer. The event system sends each pointer callback to the
// first object, from the one under the pointer upwards, that has an enabled
// component deriving from its handler.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

}  // namespace pw
