#include "persistence/level_save.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "core/level.h"
#include "persistence/invariant_number.h"
#include "platform/render/image.h"
#include "platform/render/texture_utils.h"
#include "platform/services/common_logger.h"
#include "platform/services/file_utils.h"
#include "platform/services/json.h"
#include "platform/services/paths.h"
#include "platform/services/text.h"

namespace pw {
namespace {

// Entries that are not objects are as damaged as containers of the wrong type
// (ArrayItems throws for those; an absent container reads as empty).
void RequireObject(const Json& value, std::string_view what) {
    if (!value.IsObject()) {
        throw std::runtime_error(fmt::format("{} is not a JSON object", what));
    }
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
    for (const Json& letter : entry.ArrayItems("revealedKeyboardLetters")) {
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

float LevelSave::FreshScratchMinFill() const {
    return 1.0f - _level->FillLength;
}

float LevelSave::ReadScratchMinFill(const Json& value) const {
    std::optional<double> number = value.AsFiniteNumber();
    if (number && std::isfinite(static_cast<float>(*number))) return static_cast<float>(*number);
    // Text that spells no number reads 0, as it always has. An infinity (as
    // earlier versions wrote one) or a number beyond a float is damage that
    // would otherwise read as a floor of 0 and open the whole photo.
    std::string text = value.AsString();
    bool nonFinite = number.has_value() || value.IsNumber() || text == "Infinity" ||
                     text == "-Infinity" || text == "NaN";
    if (!nonFinite) return 0.0f;
    CommonLogger::LogWarn(fmt::format(
        "Could not load the scratch floor of level {}: {} is not a finite number", _level->Id,
        value.ClippedText()));
    try {
        FileUtils::KeepDamagedCopy(_level->SavePath());
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not keep a copy of the level save: {}", e.what()));
    }
    return FreshScratchMinFill();
}

LevelSave::LevelSave(Level& level, const Json& savedData) : _level(&level) {
    LoadSave(savedData);
}

void LevelSave::LoadSave(const Json& json) {
    RequireObject(json, "The level save document");
    std::vector<WordSave> wordSaves;
    for (const Json& entry : json.ArrayItems("wordsaves")) {
        wordSaves.push_back(ReadWordSave(entry));
    }
    WordSaves = std::move(wordSaves);
    ScratchMinFill = ReadScratchMinFill(json["scratchminfill"]);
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
                   {"scratchminfill", InvariantNumber::FormatFloat(std::isfinite(ScratchMinFill)
                                                                       ? ScratchMinFill
                                                                       : FreshScratchMinFill())},
                   {"remainingstars", RemainingStars}};
}

void LevelSave::SaveScratchTexture() const {
    // A target already released (the level-completed screen frees it) holds
    // no layer; encoding it would fail the whole save for nothing.
    if (!RenderTexture || !RenderTexture->IsCreated()) return;
    Image image = TextureUtils::GetTexture2D(*RenderTexture);
    // Written through a temporary file, so a killed process leaves the old
    // image rather than half a PNG.
    FileUtils::WriteFileAtomically(TextureSavePath(), image.EncodePng());
}

std::string LevelSave::TextureSavePath() const {
    return Paths::Combine(Paths::PersistentDataPath(), "texture-" + _level->Id + ".sav");
}

}  // namespace pw
