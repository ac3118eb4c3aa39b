#pragma once

#include "platform/ui/pointer_event_data.h"

namespace pw {

// The pointer moved far enough from the press to start a drag.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

}  // namespace pw
