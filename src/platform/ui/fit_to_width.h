#pragma once

#include <optional>

#include "platform/engine/math.h"
#include "platform/ui/parent_fitter.h"

namespace pw {

class RectTransform;

// Lays its rectangle out as if the parent were at least `MinWidth` wide (and
// as much taller) and scales it down uniformly when the parent is narrower: a
// dialog or a row of fixed-size buttons made for the reference canvas keeps
// its proportions on a tall, narrow screen, while a stretched rectangle still
// covers its parent. Wider parents leave it as authored.
class FitToWidth : public ParentFitter {
public:
    float MinWidth = 1080.0f;

    bool IsSelfController() const override { return true; }

protected:
    void Fit(RectTransform& rect, const RectTransform& parent) override;

private:
    std::optional<Vector2> _authoredSizeDelta;
};

}  // namespace pw
