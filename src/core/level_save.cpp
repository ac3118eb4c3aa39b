/*
 * Builds a level's in-progress record, either fresh from the level's words and stars or from
 * values handed in, and names its scratch image file. The record keeps a plain pointer to its
 * level, so the level must outlive it.
 */
#include "core/level_save.h"

#include <utility>

#include "core/level.h"
#include "platform/services/paths.h"
#include "platform/services/text.h"

namespace pw {

LevelSave::LevelSave(Level& level) : _level(&level) {
    for (std::size_t i = 0; i < level.Words.size(); ++i) {
        WordSave word;
        word.Word = ToUtf8(level.Words[i].Value);
        word.WordIndex = static_cast<int>(i);
        WordSaves.push_back(std::move(word));
    }
    RemainingStars = static_cast<int>(level.StarPositions().size());
    // FillLength must already be set on the level: 0.25 gives a floor of 0.75.
    ScratchMinFill = FreshScratchMinFill();
}

LevelSave::LevelSave(Level& level, std::vector<WordSave> wordSaves, float scratchMinFill,
                     int remainingStars)
    : WordSaves(std::move(wordSaves)),
      ScratchMinFill(scratchMinFill),
      RemainingStars(remainingStars),
      _level(&level) {}

float LevelSave::FreshScratchMinFill() const {
    return 1.0f - _level->FillLength;
}

std::string LevelSave::TextureSavePath() const {
    return Paths::Combine(Paths::PersistentDataPath(), "texture-" + _level->Id + ".sav");
}

}  // namespace pw
