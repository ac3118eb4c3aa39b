#pragma once

#include <optional>

#include "platform/engine/event.h"

namespace pw {

// The economy's notifications. The game controller raises and exposes them; they live
// here so that the economy records can raise them without knowing the controller.
class EconomyEvents {
public:
    // Raised with the new balance when coins change with notification.
    static inline Event<std::optional<int>> OnCoinsChanged;
};

}  // namespace pw
