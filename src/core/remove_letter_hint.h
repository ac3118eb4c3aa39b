#pragma once

#include "core/hint_base.h"

namespace pw {

// Takes one tile the selected word does not need out of play.
class RemoveLetterHint : public HintBase {
public:
    HintType Type() const override { return HintType::RemoveLetter; }
    int RemainingHints(const GameSave& save) const override;
    bool CanBeUsed(const Level& currentLevel, const Word& selectedWord) const override;
    HintUseResult UseInner(Level& currentLevel, Word& selectedWord) override;
    void DecreaseRemainingHints(GameSave& save) override;
};

}  // namespace pw
