#pragma once

#include "platform/ui/pointer_event_data.h"

namespace pw {

// At the press, on the object that would get the drag.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

}  // namespace pw
