#pragma once

#include "core/hint_base.h"

namespace pw {

// Fixes one correct tile on a random empty letter position of the selected word.
class RevealLetterHint : public HintBase {
public:
    HintType Type() const override { return HintType::RevealLetter; }
    int RemainingHints(const GameSave& save) const override;
    bool CanBeUsed(const Level& currentLevel, const Word& selectedWord) const override;
    HintUseResult UseInner(Level& currentLevel, Word& selectedWord) override;
    void DecreaseRemainingHints(GameSave& save) override;
};

}  // namespace pw
