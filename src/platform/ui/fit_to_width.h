#pragma once

#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/layout_controller.h"

namespace pw {

// Lays its rectangle out as if the parent were at least `MinWidth` wide (and
// as much taller) and scales it down uniformly when the parent is narrower: a
// dialog or a row of fixed-size buttons made for the reference canvas keeps
// its proportions on a tall, narrow screen, while a stretched rectangle still
// covers its parent. Wider parents leave it as authored.
class FitToWidth : public Component, public LayoutController {
public:
    float MinWidth = 1080.0f;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override {}
    bool IsSelfController() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<Vector2> _authoredSizeDelta;
};

}  // namespace pw
