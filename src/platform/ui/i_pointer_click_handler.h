#pragma once

#include "platform/ui/pointer_event_data.h"

namespace pw {

// Down and up on the same handler without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

}  // namespace pw
