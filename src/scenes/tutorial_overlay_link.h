#pragma once

#include <optional>

#include "features/tutorial_stage.h"
#include "platform/engine/component.h"

namespace pw {

// Draws the lesson's overlay again each time the lesson moves to another
// stage, and lets the scratch surface re-check whether the stage allows
// scratching. The tutorial flow asks for both after each of its changes; this
// link in the "Main" scene makes sure the game screen's overlay follows it.
// Drawing a stage that is already drawn changes nothing.
class TutorialOverlayLink : public Component {
protected:
    void Update() override;

private:
    std::optional<TutorialStage> _shown;
};

}  // namespace pw
