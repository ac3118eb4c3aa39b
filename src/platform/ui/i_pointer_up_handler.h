#pragma once

#include "platform/ui/pointer_event_data.h"

namespace pw {

// The release of a pressed pointer, on the handler that took the press.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

}  // namespace pw
