#pragma once

#include "platform/engine/component.h"

namespace pw {

// Keeps its rectangle inside the screen's safe area: the anchors are set to
// the safe area's corners relative to the root canvas, every frame.
class SafeArea : public Component {
public:
    void Apply();

protected:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

}  // namespace pw
