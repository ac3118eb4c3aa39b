#pragma once

#include <string>
#include <vector>

#include "core/revealed_letter_save.h"

namespace pw {

// The saved state of one word of a level: the tiles hints placed or removed,
// in the order the hints produced them.
struct WordSave {
    int WordIndex = 0;  // the word's position in the level's sorted word list
    std::string Word;   // the word's value, UTF-8
    std::vector<RevealedLetterSave> RevealedKeyboardLetters;
};

}  // namespace pw
