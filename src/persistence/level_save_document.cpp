#include "persistence/level_save_document.h"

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
#include "platform/render/mask_writer.h"
#include "platform/render/texture_utils.h"
#include "platform/services/common_logger.h"
#include "platform/services/file_utils.h"
#include "platform/services/json.h"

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

float ReadScratchMinFill(const LevelSave& save, const Json& value) {
    std::optional<double> number = value.AsFiniteNumber();
    if (number && std::isfinite(static_cast<float>(*number))) return static_cast<float>(*number);
    // Text that spells no number reads 0, as it always has. An infinity (as
    // earlier versions wrote one) or a number beyond a float is damage that
    // would otherwise read as a floor of 0 and open the whole photo.
    std::string text = value.AsString();
    bool nonFinite = number.has_value() || value.IsNumber() || text == "Infinity" ||
                     text == "-Infinity" || text == "NaN";
    if (!nonFinite) return 0.0f;
    Level& level = save.OwnerLevel();
    CommonLogger::LogWarn(
        fmt::format("Could not load the scratch floor of level {}: {} is not a finite number",
                    level.Id, value.ClippedText()));
    try {
        FileUtils::KeepDamagedCopy(level.SavePath());
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not keep a copy of the level save: {}", e.what()));
    }
    return save.FreshScratchMinFill();
}

}  // namespace

std::unique_ptr<LevelSave> LevelSaveDocument::Read(Level& level, const Json& savedData) {
    auto save = std::make_unique<LevelSave>(level, std::vector<WordSave>{}, 0.0f, 0);
    Load(*save, savedData);
    return save;
}

void LevelSaveDocument::Load(LevelSave& save, const Json& json) {
    RequireObject(json, "The level save document");
    std::vector<WordSave> wordSaves;
    for (const Json& entry : json.ArrayItems("wordsaves")) {
        wordSaves.push_back(ReadWordSave(entry));
    }
    save.WordSaves = std::move(wordSaves);
    save.ScratchMinFill = ReadScratchMinFill(save, json["scratchminfill"]);
    save.RemainingStars = json["remainingstars"].AsInt();
    MaskWriter::Instance().Join();  // the image may still be on its way to disk
    save.LoadedTexture = TextureUtils::LoadTextureFromFile(save.TextureSavePath());
}

SaveValue LevelSaveDocument::Write(const LevelSave& save, bool dailyPuzzle) {
    SaveList words;
    for (const WordSave& word : save.WordSaves) {
        SaveList letters;
        for (const RevealedLetterSave& letter : word.RevealedKeyboardLetters) {
            letters.push_back(SaveMap{{"index", letter.Index}, {"putindex", letter.PutIndex}});
        }
        words.push_back(SaveMap{{"word", word.Word},
                                {"wordindex", word.WordIndex},
                                {"revealedKeyboardLetters", std::move(letters)}});
    }
    SaveMap document{
        {"wordsaves", std::move(words)},
        {"scratchminfill", InvariantNumber::FormatFloat(std::isfinite(save.ScratchMinFill)
                                                            ? save.ScratchMinFill
                                                            : save.FreshScratchMinFill())},
        {"remainingstars", save.RemainingStars}};
    // A daily puzzle's id is its month and day: the date tells this year's
    // puzzle from last year's.
    const Level& level = save.OwnerLevel();
    if (dailyPuzzle && level.Date) document.emplace_back("date", level.Date->ToString("yyyyMMdd"));
    return document;
}

void LevelSaveDocument::SaveScratchTexture(const LevelSave& save) {
    // A target already released (the level-completed screen frees it) holds
    // no layer; encoding it would fail the whole save for nothing.
    if (!save.RenderTexture || !save.RenderTexture->IsCreated()) return;
    // Read back here, encoded and written through a temporary file on the
    // writer's thread: a killed process leaves the old image, never half a PNG.
    MaskWriter::Instance().Write(save.TextureSavePath(),
                                 TextureUtils::GetTexture2D(*save.RenderTexture));
}

}  // namespace pw
