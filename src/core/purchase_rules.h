#pragma once

#include "core/game_save.h"
#include "core/iap_reward.h"
#include "core/statistics.h"

namespace pw {

// Buying a shop offer with coins: the price leaves the balance and the offer's
// coins and hints arrive (counted as collected), or nothing changes when the
// balance is short.
class PurchaseRules {
public:
    static bool TryBuy(int priceInCoins, const IAPReward& reward, GameSave& save,
                       Statistics& statistics);
};

}  // namespace pw
