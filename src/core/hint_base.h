#pragma once

#include <optional>

#include "core/hint_context.h"
#include "core/hint_type.h"
#include "core/hint_use_result.h"

namespace pw {

class GameSave;
class GameSettings;
class Level;
class Word;

// The shared rules of the paid hints: a free hint of the type is used first, else its
// price in coins; nothing is charged when the hint finds nothing to do.
class HintBase {
public:
    virtual ~HintBase() = default;

    virtual HintType Type() const = 0;
    virtual int RemainingHints(const GameSave& save) const = 0;
    virtual bool CanBeUsed(const Level& currentLevel, const Word& selectedWord) const = 0;
    virtual HintUseResult UseInner(Level& currentLevel, Word& selectedWord) = 0;
    virtual void DecreaseRemainingHints(GameSave& save) = 0;

    // Read from the settings once, then kept for the life of the hint.
    int Price(const GameSettings& settings);
    bool HasEnoughCoins(const GameSave& save, const GameSettings& settings);

    HintUseResult Use(HintContext& context);

protected:
    // Records a hinted tile in the word's save so that it is restored with the level.
    static void RecordInSave(Level& level, const Word& word, int letterIndex, int putIndex);

private:
    std::optional<int> _price;
};

}  // namespace pw
