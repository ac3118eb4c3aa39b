#pragma once

namespace pw {

// One tile that a hint affected, as kept in a level save.
struct RevealedLetterSave {
    int Index = 0;      // the tile's index in its word's letter set
    int PutIndex = -1;  // where a reveal hint placed it; -1: taken away by the remove hint
};

}  // namespace pw
