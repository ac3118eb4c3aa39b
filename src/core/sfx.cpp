/*
 * Finds the audio item name of a sound effect by searching a constant table, whose texts must
 * match the audio items exactly.
 */
#include "core/sfx.h"

#include <array>
#include <utility>

namespace pw {

namespace {

// The array size is written out, so it has to grow with each new entry; one entry too many does
// not compile.
constexpr std::array<std::pair<Sfx, std::string_view>, 24> kNames{{
    {Sfx::CommonTap, "CommonTap"},
    {Sfx::Back, "Back"},
    {Sfx::LevelCompleted, "LevelCompleted"},
    {Sfx::PopupOpen, "PopupOpen"},
    {Sfx::PopupClose, "PopupClose"},
    {Sfx::CoinsObtained, "CoinsObtained"},
    {Sfx::Shuffle, "Shuffle"},
    {Sfx::WrongWord, "WrongWord"},
    {Sfx::ItemPurchased, "ItemPurchased"},
    {Sfx::FortuneWheelRewarded, "FortuneWheelRewarded"},
    {Sfx::FortuneWheelSpin, "FortuneWheelSpin"},
    {Sfx::GameIntro, "GameIntro"},
    {Sfx::GiftPop, "GiftPop"},
    {Sfx::ProgressGrows, "ProgressGrows"},
    {Sfx::EnterLetter, "EnterLetter"},
    {Sfx::RevealLetterHint, "RevealLetterHint"},
    {Sfx::RevealWordHint, "RevealWordHint"},
    {Sfx::RemoveLetterHint, "RemoveLetterHint"},
    {Sfx::RemoveLetter, "RemoveLetter"},
    {Sfx::GoodWord, "GoodWord"},
    {Sfx::Refill, "Refill"},
    {Sfx::CoinObtained, "CoinObtained"},
    {Sfx::Scratch, "Scratch"},
    {Sfx::StarPop, "StarPop"},
}};

}  // namespace

// Searches by value because the enum's numbers have gaps and cannot index the table: WrongWord is
// 13 but stands at index 7.
std::string_view SfxName(Sfx sfx) {
    for (const auto& [value, name] : kNames) {
        if (value == sfx) return name;
    }
    return "";
}

}  // namespace pw
