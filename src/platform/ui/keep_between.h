#pragma once

#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/weak_ref.h"
#include "platform/ui/layout_controller.h"

namespace pw {

class RectTransform;

// Keeps a rectangle's authored width but gives up the part that would run
// into a neighbour on either side, `Gap` short of it: a title between a back
// button and a coin counter that grows with the balance. A missing or hidden
// neighbour leaves that side as authored. Works in the parent's space, so the
// neighbours must be siblings or share its scale.
class KeepBetween : public Component, public LayoutController {
public:
    WeakRef<RectTransform> Left;
    WeakRef<RectTransform> Right;
    float Gap = 16.0f;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override {}
    bool FollowsSiblings() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Authored {
        float PositionX;
        float SizeDeltaX;
    };
    std::optional<Authored> _authored;
};

}  // namespace pw
