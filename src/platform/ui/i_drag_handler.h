#pragma once

#include "platform/ui/pointer_event_data.h"

namespace pw {

// Each move of the pointer during a drag.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

}  // namespace pw
