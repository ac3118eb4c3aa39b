/*
 * Changes the coin balance, publishes the new total when the caller asks for it, and maps a hint
 * type to its free-hint counter. Notify runs after the change, so listeners receive the updated
 * balance, not the amount.
 */
#include "core/game_save.h"

#include "core/economy_events.h"

namespace pw {

void GameSave::AddCoins(int amount, bool notify) {
    Coins += amount;
    if (notify) Notify();
}

void GameSave::RemoveCoins(int amount, bool notify) {
    Coins -= amount;
    if (notify) Notify();
}

void GameSave::Notify() const {
    if (EconomyEvents::OnCoinsChanged.HasHandlers()) EconomyEvents::OnCoinsChanged(Coins);
}

int GameSave::GetHintAmount(HintType hintType) const {
    switch (hintType) {
        case HintType::RevealLetter:
            return RevealLetterHints;
        case HintType::RemoveLetter:
            return RemoveLetterHints;
        case HintType::RevealWord:
            return RevealWordHints;
        case HintType::Shuffle:
            break;
    }
    return 0;
}

}  // namespace pw
