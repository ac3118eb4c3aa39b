#pragma once

#include "platform/engine/component.h"

namespace pw {

// Keeps its object, and the controllers placed under it, alive when the
// "Loading" scene is unloaded.
class LoadingContainer : public Component {
protected:
    void Awake() override;
};

}  // namespace pw
