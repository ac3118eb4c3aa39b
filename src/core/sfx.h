#pragma once

#include <string_view>

namespace pw {

// The game's sound effects. Each plays the audio item named exactly like its
// value; the numbers have gaps and are kept stable.
enum class Sfx {
    CommonTap = 0,
    Back = 1,
    LevelCompleted = 2,
    PopupOpen = 3,
    PopupClose = 4,
    CoinsObtained = 5,
    Shuffle = 6,
    WrongWord = 13,
    ItemPurchased = 17,
    FortuneWheelRewarded = 18,
    FortuneWheelSpin = 19,
    GameIntro = 20,
    GiftPop = 21,
    ProgressGrows = 24,
    EnterLetter = 25,
    RevealLetterHint = 26,
    RevealWordHint = 27,
    RemoveLetterHint = 28,
    RemoveLetter = 29,
    GoodWord = 30,
    Refill = 31,
    CoinObtained = 32,
    Scratch = 33,
    StarPop = 34,
};

// The audio item's name, e.g. "CommonTap"; "" for a value outside the list.
std::string_view SfxName(Sfx sfx);

}  // namespace pw
