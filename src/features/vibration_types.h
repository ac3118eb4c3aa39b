#pragma once

namespace pw {

// What a vibration is for; each has its own pattern and minimum interval.
enum class VibrationTypes {
    Scratching = 0,
    CantScratch = 1,
    CoinCollect = 2,
    RevealLetterHint = 3,
    RemoveLetterHint = 4,
    RevealWordHint = 5,
    WrongWord = 6,
    GiftPop = 7,
    Shuffle = 8,
    WordSolved = 9,
};

}  // namespace pw
