#pragma once

#include <string>
#include <vector>

#include "core/keyboard_letter.h"

namespace pw {

// A word to find, with the tiles of its own keyboard. Positions index Value in
// characters, separators included; separators are never filled by tiles.
class Word {
public:
    Word() = default;
    Word(std::u32string value, std::vector<KeyboardLetter> keyboardLetters, int index);

    bool IsSelected = false;
    int Index = 0;         // position in the level's sorted word list
    std::u32string Value;  // upper case, may hold separators
    std::vector<KeyboardLetter> KeyboardLetters;

    int GetWordLengthWithoutSpecialChars() const;
    // True while fewer tiles stand on the board than the word has letter positions.
    bool CanPutLetters() const;
    // The text the board spells now: separators plus the letters of the tiles on it.
    std::u32string GetWordFromPutLetters() const;
    bool IsSolved() const;
    // The first letter position no tile stands on, or -1.
    int GetCurrentLetterIndex() const;
    // Sends hand-placed tiles back; fixed and removed tiles stay. A solved word is kept.
    void ResetPutLetters();
    bool TryRevealLetter(int letterIndex, int putIndex);
    // Freezes the tiles on the board, as when the word is solved.
    void MarkAllLettersHinted();

    bool IsLetterPosition(int position) const;
    const KeyboardLetter* LetterAt(int position) const;
};

}  // namespace pw
