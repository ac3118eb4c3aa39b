/*
 * Takes one surplus tile, picked at random, off a word's keyboard. CanBeUsed compares the tiles in
 * play with the letters needed; UseInner matches tiles to positions and removes one left over.
 * UseInner does not lower the hint count, which is the job of DecreaseRemainingHints.
 */
#include "core/remove_letter_hint.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/game_save.h"
#include "core/level.h"
#include "core/word.h"
#include "platform/engine/random.h"
#include "platform/services/text.h"

namespace pw {

namespace {

// Uniform in-place shuffle over the engine's global generator: slot i swaps with a slot
// drawn from i to the last.
template <class T>
void Shuffle(std::vector<T>& items) {
    int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
        int j = Random::Range(i, count);
        std::swap(items[i], items[j]);
    }
}

}  // namespace

int RemoveLetterHint::RemainingHints(const GameSave& save) const {
    return save.RemoveLetterHints;
}

void RemoveLetterHint::DecreaseRemainingHints(GameSave& save) {
    save.RemoveLetterHints -= 1;
}

bool RemoveLetterHint::CanBeUsed(const Level&, const Word& selectedWord) const {
    auto removed = std::ranges::count_if(selectedWord.KeyboardLetters,
                                         [](const KeyboardLetter& l) { return l.RemovedByHint(); });
    // With 12 tiles and 3 removed, 9 stay in play: enough for an 8-letter word, but a 9-letter
    // word has none to spare.
    auto inPlay = static_cast<int>(selectedWord.KeyboardLetters.size() - removed);
    return inPlay > selectedWord.GetWordLengthWithoutSpecialChars();
}

HintUseResult RemoveLetterHint::UseInner(Level& currentLevel, Word& selectedWord) {
    const std::u32string& value = selectedWord.Value;
    std::vector<KeyboardLetter*> candidates;
    std::vector<bool> taken(value.size(), false);
    for (auto& letter : selectedWord.KeyboardLetters) {
        if (!letter.HintUsed) {
            candidates.push_back(&letter);
        } else if (letter.PutIndex >= 0 && letter.PutIndex < static_cast<int>(value.size())) {
            // A hinted tile already fills this position, so no candidate may claim it. Removed
            // tiles carry -1 and claim nothing.
            taken[letter.PutIndex] = true;
        }
    }
    // Must precede the matching, because the order settles which of several equal tiles is left
    // over and which leftover comes first.
    Shuffle(candidates);

    // Every tile that the word still needs claims the first free position of its letter;
    // what is left over is surplus.
    for (int i = static_cast<int>(candidates.size()) - 1; i >= 0; --i) {
        for (int position = 0; position < static_cast<int>(value.size()); ++position) {
            if (taken[position] || !selectedWord.IsLetterPosition(position)) continue;
            if (!EqualsIgnoreCase(candidates[i]->Value, value[position])) continue;
            taken[position] = true;
            candidates.erase(candidates.begin() + i);
            break;
        }
    }
    if (candidates.empty()) return HintUseResult::NotUsed();

    KeyboardLetter& removed = *candidates.front();
    // HintUsed with PutIndex -1 marks a removed tile, which later calls skip as a candidate.
    removed.PutIndex = -1;
    removed.HintUsed = true;
    HintUseResult result = HintUseResult::Used();
    result.KeyboardLetterIndex = removed.Index;
    RecordInSave(currentLevel, selectedWord, removed.Index, -1);
    return result;
}

}  // namespace pw
