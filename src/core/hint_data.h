#pragma once

#include <string>

#include "core/hint_type.h"

namespace pw {

// Tuning of one hint type, an entry of the settings' hint list.
struct HintData {
    pw::HintType HintType = pw::HintType::RevealLetter;
    int Price = 0;           // coins for one use without a free hint
    int StartingAmount = 0;  // free hints a new player holds
    int ShowFromLevel = 0;   // the hint's button shows from this level on
    int TutorialAtLevel = 0;
    std::string TutorialTipTerm;
};

}  // namespace pw
