#pragma once

#include "core/hint_type.h"

namespace pw {

// The player's economy: coins, free hints held and level gifts received.
class GameSave {
public:
    GameSave() = default;
    GameSave(int rewardsReceived, int coins, int revealLetterHints, int removeLetterHints,
             int revealWordHints)
        : RewardsReceived(rewardsReceived),
          Coins(coins),
          RevealLetterHints(revealLetterHints),
          RevealWordHints(revealWordHints),
          RemoveLetterHints(removeLetterHints) {}

    int RewardsReceived = 0;
    int Coins = 0;
    int RevealLetterHints = 0;
    int RevealWordHints = 0;
    int RemoveLetterHints = 0;

    // With notify, listeners of EconomyEvents::OnCoinsChanged hear the new balance.
    void AddCoins(int amount, bool notify);
    // Callers check the balance first, so it never goes below zero.
    void RemoveCoins(int amount, bool notify);
    // Free hints held of a paid type; 0 for Shuffle.
    int GetHintAmount(HintType hintType) const;

private:
    void Notify() const;
};

}  // namespace pw
