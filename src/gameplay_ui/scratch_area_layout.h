#pragma once

namespace pw {

class EraseProgress;
class GameObject;
class ScratchCard;
class ScratchCardManager;
class ScratchProgressControl;
class UIImage;

// The photo, the scratch surface over it and the gauge with its stars and refill
// button, built under `parent` (which it fills, anchored at the top): a square
// picture card and the gauge strip below it, sized for the 1080x1920 design
// canvas and narrow enough for the tallest phones (PreferredWidth x
// PreferredHeight; scale the parent to fit a smaller slot). The game screen
// assigns the level's photo to Photo, binds RefillButton's UIButton to its
// OnRefill, calls Control->Setup() whenever it shows a level and
// Manager->UpdateEnabled() when its entrance is over.
struct ScratchArea {
    static constexpr float PreferredWidth = 820.0f;
    static constexpr float PreferredHeight = 950.0f;

    GameObject* Root = nullptr;
    UIImage* Photo = nullptr;
    ScratchCardManager* Manager = nullptr;
    ScratchCard* Card = nullptr;
    EraseProgress* Progress = nullptr;
    ScratchProgressControl* Control = nullptr;
    GameObject* RefillButton = nullptr;
};
ScratchArea BuildScratchArea(GameObject& parent);

}  // namespace pw
