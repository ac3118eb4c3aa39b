#include "persistence/level_save.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "core/level.h"
#include "persistence/invariant_number.h"
#include "platform/render/image.h"
#include "platform/render/texture_utils.h"
#include "platform/services/file_utils.h"
#include "platform/services/json.h"
#include "platform/services/paths.h"
#include "platform/services/text.h"

namespace pw {
namespace {

// A container member that is present must have its type; absent is empty.
std::vector<Json> Elements(const Json& owner, std::string_view member) {
    return owner.ArrayItems(member);
}

const Json& RequireObject(const Json& value, std::string_view what) {
    if (!value.IsObject()) {
        throw std::runtime_error(fmt::format("{} is not a JSON object", what));
    }
    return value;
}

RevealedLetterSave ReadRevealedLetter(const Json& entry) {
    RequireObject(entry, "A revealed letter entry");
    RevealedLetterSave letter;
    letter.Index = entry["index"].AsInt();
    letter.PutIndex = entry["putindex"].AsInt();
    return letter;
}

WordSave ReadWordSave(const Json& entry) {
    RequireObject(entry, "A word save entry");
    WordSave word;
    word.Word = entry["word"].AsString();
    word.WordIndex = entry["wordindex"].AsInt();
    for (const Json& letter : Elements(entry, "revealedKeyboardLetters")) {
        word.RevealedKeyboardLetters.push_back(ReadRevealedLetter(letter));
    }
    return word;
}

}  // namespace

LevelSave::LevelSave(Level& level) : _level(&level) {
    for (std::size_t i = 0; i < level.Words.size(); ++i) {
        WordSave word;
        word.Word = ToUtf8(level.Words[i].Value);
        word.WordIndex = static_cast<int>(i);
        WordSaves.push_back(std::move(word));
    }
    RemainingStars = static_cast<int>(level.StarPositions().size());
    ScratchMinFill = 1.0f - level.FillLength;
}

LevelSave::LevelSave(Level& level, const Json& savedData) : _level(&level) {
    LoadSave(savedData);
}

void LevelSave::LoadSave(const Json& json) {
    RequireObject(json, "The level save document");
    std::vector<WordSave> wordSaves;
    for (const Json& entry : Elements(json, "wordsaves")) {
        wordSaves.push_back(ReadWordSave(entry));
    }
    WordSaves = std::move(wordSaves);
    ScratchMinFill = json["scratchminfill"].AsFloat();
    RemainingStars = json["remainingstars"].AsInt();
    LoadedTexture = TextureUtils::LoadTextureFromFile(TextureSavePath());
}

SaveValue LevelSave::GetSaveData(bool /*dailyPuzzle*/) const {
    SaveList words;
    for (const WordSave& word : WordSaves) {
        SaveList letters;
        for (const RevealedLetterSave& letter : word.RevealedKeyboardLetters) {
            letters.push_back(SaveMap{{"index", letter.Index}, {"putindex", letter.PutIndex}});
        }
        words.push_back(SaveMap{{"word", word.Word},
                                {"wordindex", word.WordIndex},
                                {"revealedKeyboardLetters", std::move(letters)}});
    }
    return SaveMap{{"wordsaves", std::move(words)},
                   {"scratchminfill", InvariantNumber::FormatFloat(ScratchMinFill)},
                   {"remainingstars", RemainingStars}};
}

void LevelSave::SaveScratchTexture() const {
    if (!RenderTexture) return;
    Image image = TextureUtils::GetTexture2D(*RenderTexture);
    // Written through a temporary file, so a killed process leaves the old
    // image rather than half a PNG.
    FileUtils::WriteFileAtomically(TextureSavePath(), image.EncodePng());
}

std::string LevelSave::TextureSavePath() const {
    return Paths::Combine(Paths::PersistentDataPath(), "texture-" + _level->Id + ".sav");
}

}  // namespace pw
