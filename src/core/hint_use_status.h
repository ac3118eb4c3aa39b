#pragma once

namespace pw {

enum class HintUseStatus {
    Used = 0,            // the hint acted and was paid for
    NotEnoughCoins = 1,  // no free hint of the type and fewer coins than its price
    NotUsed = 2,         // nothing to act on
};

}  // namespace pw
