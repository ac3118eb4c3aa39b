#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/revealed_letter_save.h"
#include "persistence/save_value.h"
#include "persistence/word_save.h"
#include "platform/render/image.h"
#include "platform/render/render_texture.h"

namespace pw {

class Json;
class Level;

// The in-progress state of one level: the hinted tiles of each word, the
// scratch gauge floor, the stars still to win and the scratch layer. Kept on
// disk as a small JSON document plus a PNG of the scratch layer.
class LevelSave {
public:
    // A fresh save: one empty word record per word, every star still to win,
    // the gauge floor one fill length below full.
    explicit LevelSave(Level& level);
    // A save read from a parsed document. Throws std::runtime_error when a
    // member has the wrong type; absent members read as empty or 0.
    LevelSave(Level& level, const Json& savedData);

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

    // Replaces the word records, floor and stars with the document's, then
    // loads the scratch image. Throws on a wrong member type.
    void LoadSave(const Json& json);
    // The document tree for JSONUtils::ConvertToJsonString. Daily puzzles and
    // album levels have the same document.
    SaveValue GetSaveData(bool dailyPuzzle) const;
    // Writes the live scratch layer as PNG; nothing when there is none (or it
    // was released), so an older image stays.
    void SaveScratchTexture() const;
    // "<data folder>/texture-<level id>.sav", shared by every language.
    std::string TextureSavePath() const;

private:
    float FreshScratchMinFill() const;
    float ReadScratchMinFill(const Json& value) const;

    Level* _level;
};

}  // namespace pw
