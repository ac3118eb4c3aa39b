#pragma once

#include "platform/ui/pointer_event_data.h"

namespace pw {

// The release that ends a drag.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace pw
