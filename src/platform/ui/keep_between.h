#pragma once

#include <optional>

#include "platform/engine/weak_ref.h"
#include "platform/ui/parent_fitter.h"

namespace pw {

class RectTransform;

// Keeps a rectangle's authored width but gives up the part that would run
// into a neighbour on either side, `Gap` short of it: a title between a back
// button and a coin counter that grows with the balance. A missing or hidden
// neighbour leaves that side as authored. Works in the parent's space, so the
// neighbours must be siblings or share its scale.
class KeepBetween : public ParentFitter {
public:
    WeakRef<RectTransform> Left;
    WeakRef<RectTransform> Right;
    float Gap = 16.0f;

    bool FollowsSiblings() const override { return true; }

protected:
    void Fit(RectTransform& rect, const RectTransform& parent) override;

private:
    struct Authored {
        float PositionX;
        float SizeDeltaX;
    };
    std::optional<Authored> _authored;
};

}  // namespace pw
