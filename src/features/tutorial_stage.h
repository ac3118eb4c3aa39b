#pragma once

namespace pw {

// The steps of the guided first level, in the order they are met. The values are
// sent to analytics and name the stage keys; keep them stable.
enum class TutorialStage {
    LoadingScreen = 0,  // the app has started; no lesson running
    ScratchToReveal = 1,
    ScratchMore = 2,
    TapOnKeyboard = 3,
    TapToRemove = 4,  // the full lesson only
    TypeTheWord = 5,
    WrongWord = 6,
    StarsExplanation = 7,  // solved with stars left; the stars are explained
    Victory = 8,
    Next = 9,  // the player moved on from the lesson level
};

}  // namespace pw
