#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/revealed_letter_save.h"
#include "core/word_save.h"
#include "platform/render/image.h"
#include "platform/render/render_texture.h"

namespace pw {

class Level;

// The in-progress state of one level: the hinted tiles of each word, the
// scratch gauge floor, the stars still to win and the scratch layer. Plain data;
// LevelSaveDocument reads and writes it as a small JSON document plus a PNG of
// the scratch layer.
class LevelSave {
public:
    // A fresh save: one empty word record per word, every star still to win,
    // the gauge floor one fill length below full.
    explicit LevelSave(Level& level);
    // An empty save of the level, for a reader to fill in.
    LevelSave(Level& level, std::vector<WordSave> wordSaves, float scratchMinFill,
              int remainingStars);

    LevelSave(const LevelSave&) = delete;
    LevelSave& operator=(const LevelSave&) = delete;

    std::vector<WordSave> WordSaves;
    // The scratch image read from disk with the save; none for a fresh save or
    // when no image file exists.
    std::optional<Image> LoadedTexture;
    // The live scratch layer, set by the scratch surface; saved as an image,
    // never as itself.
    std::shared_ptr<pw::RenderTexture> RenderTexture;
    float ScratchMinFill = 0.0f;
    int RemainingStars = 0;

    Level& OwnerLevel() const { return *_level; }

    // "<data folder>/texture-<level id>.sav", shared by every language.
    std::string TextureSavePath() const;
    // The floor of a fresh save: one fill length below full.
    float FreshScratchMinFill() const;

private:
    Level* _level;
};

}  // namespace pw
