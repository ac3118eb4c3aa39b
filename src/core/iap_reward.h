#pragma once

namespace pw {

// What one purchase of an offer grants.
struct IAPReward {
    int Coins = 0;
    int RevealLetterHints = 0;
    int RemoveLetterHints = 0;
};

}  // namespace pw
