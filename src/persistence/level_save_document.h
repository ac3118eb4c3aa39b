#pragma once

#include <memory>

#include "core/level_save.h"
#include "persistence/save_value.h"

namespace pw {

class Json;
class Level;

// Reads and writes a level save: the JSON document of its words, floor and stars,
// and the PNG of its scratch layer.
class LevelSaveDocument {
public:
    // A save read from a parsed document. Throws std::runtime_error when a
    // member has the wrong type; absent members read as empty or 0.
    static std::unique_ptr<LevelSave> Read(Level& level, const Json& savedData);
    // Replaces the word records, floor and stars with the document's, then
    // loads the scratch image. Throws on a wrong member type.
    static void Load(LevelSave& save, const Json& json);
    // The document tree for JSONUtils::ConvertToJsonString. Daily puzzles and
    // album levels have the same document.
    static SaveValue Write(const LevelSave& save, bool dailyPuzzle);
    // Writes the live scratch layer as PNG; nothing when there is none (or it
    // was released), so an older image stays.
    static void SaveScratchTexture(const LevelSave& save);
};

}  // namespace pw
