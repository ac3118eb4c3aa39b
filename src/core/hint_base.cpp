/*
 * Runs one paid hint from the affordability check to the payment, leaving the effect itself to the
 * derived class. Use checks funds, then the level and selected word, then calls UseInner, and
 * charges only when that reports Used. RecordInSave lets a hint note its tile in the level's
 * progress.
 */
#include "core/hint_base.h"

#include <fmt/format.h>

#include "core/game_save.h"
#include "core/game_settings.h"
#include "core/level.h"
#include "core/level_save.h"
#include "core/statistics.h"
#include "platform/services/common_logger.h"

namespace pw {

int HintBase::Price(const GameSettings& settings) {
    // The first settings object passed in fixes the price. A missing entry is cached as 0, so the
    // warning is logged once per hint object.
    if (!_price) {
        const HintData* data = settings.GetHintData(Type());
        if (data == nullptr) {
            CommonLogger::LogWarn(fmt::format("Could not find the price of hint {}: no hint data",
                                              HintTypeName(Type())));
        }
        _price = data != nullptr ? data->Price : 0;
    }
    return *_price;
}

bool HintBase::HasEnoughCoins(const GameSave& save, const GameSettings& settings) {
    return save.Coins >= Price(settings);
}

HintUseResult HintBase::Use(HintContext& context) {
    // Funds come first, so a player short of coins gets NotEnoughCoins even when no word is
    // selected.
    if (RemainingHints(context.Save) <= 0 && !HasEnoughCoins(context.Save, context.Settings)) {
        return HintUseResult::NotEnoughCoins();
    }
    Level* level = context.CurrentLevel;
    if (level == nullptr) return HintUseResult::NotUsed();
    Word* word = level->GetSelectedWord();
    if (word == nullptr || !CanBeUsed(*level, *word)) return HintUseResult::NotUsed();

    // Hand-placed tiles go back first, and stay back even when the hint then finds nothing.
    word->ResetPutLetters();
    HintUseResult result = UseInner(*level, *word);
    if (result.Status != HintUseStatus::Used) return result;

    // Its sound, effects and a hint tip closing follow in the game controller and
    // those who listen to it.
    context.Stats.HintsUsed += 1;
    // With no free hint, a price of 25 turns 100 coins into 75 and reports CoinsWasted 25.
    if (RemainingHints(context.Save) <= 0) {
        int price = Price(context.Settings);
        context.Save.RemoveCoins(price, true);
        result.CoinsWasted = price;
    } else {
        DecreaseRemainingHints(context.Save);
        result.CoinsWasted = 0;
    }
    return result;
}

void HintBase::RecordInSave(Level& level, const Word& word, int letterIndex, int putIndex) {
    if (WordSave* record = level.GetWordSave(word.Index)) {
        record->RevealedKeyboardLetters.push_back({letterIndex, putIndex});
    }
}

}  // namespace pw
