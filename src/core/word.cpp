/*
 * Keeps a word's text together with its letter tiles and answers questions about play by scanning
 * them. There is no separate board: a tile's PutIndex is its position in the text, or negative
 * while off the board, and HintUsed marks it as fixed.
 */
#include "core/word.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/game_settings.h"
#include "platform/services/text.h"

namespace pw {

Word::Word(std::u32string value, std::vector<KeyboardLetter> keyboardLetters, int index)
    : Index(index), Value(std::move(value)), KeyboardLetters(std::move(keyboardLetters)) {}

int Word::GetWordLengthWithoutSpecialChars() const {
    return static_cast<int>(
        std::ranges::count_if(Value, [](char32_t c) { return !GameSettings::IsSpecialChar(c); }));
}

// Counts placed tiles, not covered positions. A five-character word with one special character is
// full at four tiles.
bool Word::CanPutLetters() const {
    auto onBoard = std::ranges::count_if(KeyboardLetters,
                                         [](const KeyboardLetter& l) { return l.PutIndex >= 0; });
    return onBoard < GetWordLengthWithoutSpecialChars();
}

std::u32string Word::GetWordFromPutLetters() const {
    // Special characters are filled in beforehand because no tile supplies them, yet the result is
    // compared with the full Value.
    std::vector<std::optional<char32_t>> slots(Value.size());
    for (std::size_t i = 0; i < Value.size(); ++i) {
        if (GameSettings::IsSpecialChar(Value[i])) slots[i] = Value[i];
    }
    for (const auto& letter : KeyboardLetters) {
        // A tile pointing past the word (damaged state) spells nothing.
        if (letter.PutIndex < 0 || letter.PutIndex >= static_cast<int>(slots.size())) continue;
        slots[letter.PutIndex] = letter.Value;
    }
    std::u32string result;
    for (const auto& slot : slots) {
        if (slot) result.push_back(*slot);
    }
    return result;
}

bool Word::IsSolved() const {
    // A full count alone proves little: two tiles on one position leave another empty, and the
    // spelled text then comes out shorter than Value.
    if (CanPutLetters()) return false;
    return EqualsIgnoreCase(GetWordFromPutLetters(), Value);
}

bool Word::IsLetterPosition(int position) const {
    return position >= 0 && position < static_cast<int>(Value.size()) &&
           !GameSettings::IsSpecialChar(Value[position]);
}

const KeyboardLetter* Word::LetterAt(int position) const {
    const KeyboardLetter* found = nullptr;
    for (const auto& letter : KeyboardLetters) {
        // The search runs on after a match, so the last tile on a position wins, just as in
        // GetWordFromPutLetters.
        if (letter.PutIndex == position) found = &letter;
    }
    return found;
}

int Word::GetCurrentLetterIndex() const {
    // An empty tile list is a word without a keyboard: nothing can be typed into it.
    if (KeyboardLetters.empty()) return -1;
    for (int position = 0; position < static_cast<int>(Value.size()); ++position) {
        if (IsLetterPosition(position) && LetterAt(position) == nullptr) return position;
    }
    return -1;
}

void Word::ResetPutLetters() {
    // A solved word keeps its tiles. The test must precede the loop, which would undo the
    // solution.
    if (KeyboardLetters.empty() || IsSolved()) return;
    for (auto& letter : KeyboardLetters) {
        if (letter.PutIndex >= 0 && !letter.HintUsed) letter.PutIndex = -1;
    }
}

// All checks come before the first write, so false leaves the word unchanged. letterIndex is a
// place in KeyboardLetters, and the tile must match the letter at putIndex.
bool Word::TryRevealLetter(int letterIndex, int putIndex) {
    if (letterIndex < 0 || letterIndex >= static_cast<int>(KeyboardLetters.size())) return false;
    if (putIndex < 0 || putIndex >= static_cast<int>(Value.size())) return false;
    auto& letter = KeyboardLetters[letterIndex];
    if (!EqualsIgnoreCase(letter.Value, Value[putIndex])) return false;
    letter.PutIndex = putIndex;
    letter.HintUsed = true;
    return true;
}

// Fixes the tiles now on the board, so ResetPutLetters no longer takes them off; unplaced tiles
// stay free.
void Word::MarkAllLettersHinted() {
    for (auto& letter : KeyboardLetters) {
        if (letter.PutIndex >= 0 && !letter.HintUsed) letter.HintUsed = true;
    }
}

}  // namespace pw
