#pragma once

#include "core/hint_type.h"

namespace pw {

// Play counters. CommonLevelsCompleted is the measure of the level reached everywhere.
struct Statistics {
    int HintsUsed = 0;
    int LevelsCompleted = 0;
    int CommonLevelsCompleted = 0;
    int DailyPuzzlesCompleted = 0;
    int RevealLetterHintsCollected = 0;
    int RemoveLetterHintsCollected = 0;
    int RevealWordHintsCollected = 0;

    // Free hints of the type ever collected as rewards; 0 for Shuffle.
    int GetHintsCollected(HintType hintType) const {
        switch (hintType) {
            case HintType::RevealLetter:
                return RevealLetterHintsCollected;
            case HintType::RemoveLetter:
                return RemoveLetterHintsCollected;
            case HintType::RevealWord:
                return RevealWordHintsCollected;
            case HintType::Shuffle:
                break;
        }
        return 0;
    }
};

}  // namespace pw
