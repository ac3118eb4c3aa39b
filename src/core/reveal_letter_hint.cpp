/*
 * Reveals a single letter of the selected word. UseInner gathers the letter positions that no hint
 * has fixed yet, draws one at random, looks for a free tile with the matching letter, pins it
 * there and records the move in the save. The chosen tile and position also go back in the result.
 * The stock of hints is a counter in GameSave that UseInner leaves alone; DecreaseRemainingHints
 * lowers it in a separate call.
 */
#include "core/reveal_letter_hint.h"

#include <vector>

#include "core/game_save.h"
#include "core/level.h"
#include "core/word.h"
#include "platform/engine/random.h"
#include "platform/services/common_logger.h"
#include "platform/services/text.h"

namespace pw {

namespace {

// Only tiles pinned by a hint count here. A position holding a tile the player placed still gives
// false and so remains a candidate for revealing.
bool HasFixedTileAt(const Word& word, int position) {
    for (const auto& letter : word.KeyboardLetters) {
        if (letter.HintUsed && letter.PutIndex == position) return true;
    }
    return false;
}

}  // namespace

int RevealLetterHint::RemainingHints(const GameSave& save) const {
    return save.RevealLetterHints;
}

void RevealLetterHint::DecreaseRemainingHints(GameSave& save) {
    save.RevealLetterHints -= 1;
}

bool RevealLetterHint::CanBeUsed(const Level&, const Word& selectedWord) const {
    return !selectedWord.IsSolved();
}

HintUseResult RevealLetterHint::UseInner(Level& currentLevel, Word& selectedWord) {
    std::vector<int> candidates;
    for (int position = 0; position < static_cast<int>(selectedWord.Value.size()); ++position) {
        if (selectedWord.IsLetterPosition(position) && !HasFixedTileAt(selectedWord, position)) {
            candidates.push_back(position);
        }
    }
    if (candidates.empty()) return HintUseResult::NotUsed();

    int position = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
    char32_t target = selectedWord.Value[position];
    KeyboardLetter* tile = nullptr;
    for (auto& letter : selectedWord.KeyboardLetters) {
        if (!letter.HintUsed && EqualsIgnoreCase(letter.Value, target)) {
            tile = &letter;
            break;
        }
    }
    // Reached when no unpinned tile carries the wanted letter. Nothing in the word or the save has
    // changed up to this point, so NotUsed leaves both as they were.
    if (tile == nullptr) {
        CommonLogger::LogWarn("Unable to find letter to be revealed for word: " +
                              ToUtf8(selectedWord.Value));
        return HintUseResult::NotUsed();
    }
    tile->HintUsed = true;
    tile->PutIndex = position;
    HintUseResult result = HintUseResult::Used();
    result.PutLetterIndex = position;
    result.KeyboardLetterIndex = tile->Index;
    RecordInSave(currentLevel, selectedWord, tile->Index, position);
    return result;
}

}  // namespace pw
