#pragma once

#include "core/hint_use_status.h"

namespace pw {

// What one use of a hint did.
struct HintUseResult {
    HintUseStatus Status = HintUseStatus::NotUsed;
    int PutLetterIndex = 0;       // the position a reveal-letter hint filled
    int KeyboardLetterIndex = 0;  // the Index of the tile fixed or removed
    int CoinsWasted = 0;          // 0 when a free hint was consumed

    static HintUseResult NotEnoughCoins() { return {HintUseStatus::NotEnoughCoins}; }
    static HintUseResult NotUsed() { return {HintUseStatus::NotUsed}; }
    static HintUseResult Used() { return {HintUseStatus::Used}; }
};

}  // namespace pw
