/*
 * Fills in the whole selected word by pinning a matching tile on each letter position that no hint
 * has fixed, recording every placement in the save as it goes. The stock of hints is a counter in
 * GameSave, which UseInner does not touch.
 */
#include "core/reveal_word_hint.h"

#include "core/game_save.h"
#include "core/level.h"
#include "core/word.h"
#include "platform/services/text.h"

namespace pw {

int RevealWordHint::RemainingHints(const GameSave& save) const {
    return save.RevealWordHints;
}

void RevealWordHint::DecreaseRemainingHints(GameSave& save) {
    save.RevealWordHints -= 1;
}

bool RevealWordHint::CanBeUsed(const Level&, const Word& selectedWord) const {
    return !selectedWord.IsSolved();
}

HintUseResult RevealWordHint::UseInner(Level& currentLevel, Word& selectedWord) {
    auto& letters = selectedWord.KeyboardLetters;
    for (int position = 0; position < static_cast<int>(selectedWord.Value.size()); ++position) {
        if (!selectedWord.IsLetterPosition(position)) continue;
        const KeyboardLetter* standing = selectedWord.LetterAt(position);
        if (standing != nullptr && standing->HintUsed) continue;
        for (auto& letter : letters) {
            // Pinned tiles are passed over so that one tile never serves two positions. For "ALL"
            // the first L tile goes to position 1 and is marked, which makes position 2 take the
            // second L tile.
            if (letter.HintUsed || !EqualsIgnoreCase(letter.Value, selectedWord.Value[position])) {
                continue;
            }
            letter.HintUsed = true;
            letter.PutIndex = position;
            RecordInSave(currentLevel, selectedWord, letter.Index, position);
            break;
        }
    }
    // Positions whose letter the set lacks stay empty; the controller's check then finds
    // the word unsolved.
    return HintUseResult::Used();
}

}  // namespace pw
