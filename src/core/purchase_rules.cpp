/*
 * Trades coins for a reward, testing the balance before any change so that a refusal leaves save
 * and statistics untouched.
 */
#include "core/purchase_rules.h"

namespace pw {

bool PurchaseRules::TryBuy(int priceInCoins, const IAPReward& reward, GameSave& save,
                           Statistics& statistics) {
    // Reward coins cannot help pay: 50 coins do not buy an 80-coin offer.
    if (save.Coins < priceInCoins) return false;
    save.RemoveCoins(priceInCoins, true);
    save.AddCoins(reward.Coins, true);
    save.RevealLetterHints += reward.RevealLetterHints;
    save.RemoveLetterHints += reward.RemoveLetterHints;
    statistics.RevealLetterHintsCollected += reward.RevealLetterHints;
    statistics.RemoveLetterHintsCollected += reward.RemoveLetterHints;
    return true;
}

}  // namespace pw
