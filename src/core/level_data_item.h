#pragma once

#include <string>

namespace pw {

// One word of a level and the letters of its keyboard, in tile order.
struct LevelDataItem {
    std::u32string Word;     // upper case, may hold separators
    std::u32string Letters;  // one character per tile
};

}  // namespace pw
