#pragma once

#include "core/hint_type.h"

namespace pw {

class Word;

// What a hint just did to the level, for the views to show it.
struct HintApplied {
    HintType Type = HintType::RevealLetter;
    // The selected word the hint acted on; null for a hint with no word.
    Word* TargetWord = nullptr;
    int KeyboardLetterIndex = -1;
    int PutLetterIndex = -1;
    // The hint completed the word.
    bool SolvedWord = false;
};

}  // namespace pw
