#pragma once

namespace pw {

// One letter tile of a word's keyboard. It is free (PutIndex -1, not HintUsed), placed
// by hand (PutIndex >= 0), fixed by a hint or a solved word (PutIndex >= 0, HintUsed), or
// removed by a hint (PutIndex -1, HintUsed).
class KeyboardLetter {
public:
    KeyboardLetter() = default;
    KeyboardLetter(char32_t value, int index) : Value(value), Index(index), UIIndex(index) {}

    char32_t Value = 0;  // upper case
    int PutIndex = -1;   // position in the word's value, -1 when not on the board
    bool HintUsed = false;
    int Index = 0;  // position in the word's letter set; saves and effects refer to it
    bool HighlightedByTutorial = false;
    int UIIndex = 0;  // display slot on the keyboard, rewritten by the shuffle

    bool RemovedByHint() const { return HintUsed && PutIndex == -1; }
};

}  // namespace pw
