/*
 * Builds a level's words and keyboard tiles from the localized lists and manages its progress,
 * photo and saved files. Initialize applies the settings and rebuilds Words in sorted order;
 * ApplyLevelSave then replays hinted tiles onto those words, so it has to come afterwards.
 * Progress is owned here and feeds the gauge, the coin reward and the word records, which all
 * handle its absence. Saved records find their word by its sorted Index, which ties save files to
 * the sort order. Cleanup deletes the saved texture and the save file.
 */
#include "core/level.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "core/album.h"
#include "core/content_data.h"
#include "core/game_settings.h"
#include "core/level_save.h"
#include "core/localization_controller.h"
#include "core/resource_helper.h"
#include "platform/engine/clock.h"
#include "platform/render/mask_writer.h"
#include "platform/services/common_logger.h"
#include "platform/services/culture.h"
#include "platform/services/file_utils.h"
#include "platform/services/paths.h"
#include "platform/services/text.h"

namespace pw {

Level::Level() = default;
Level::~Level() = default;

std::shared_ptr<Level> Level::NewCommonLevel(pw::Album* album, int levelNumber) {
    auto level = std::make_shared<Level>();
    level->Album = album;
    level->Id = fmt::format("{}-{}", album != nullptr ? album->Id() : std::string(), levelNumber);
    level->Number = levelNumber;
    return level;
}

std::shared_ptr<Level> Level::NewDailyPuzzleLevel(std::string id) {
    auto level = std::make_shared<Level>();
    level->Id = std::move(id);
    level->IsDailyPuzzle = true;
    level->Date = Clock::Today();
    return level;
}

bool Level::IsTutorial() const {
    return !IsDailyPuzzle && Album != nullptr && Album->Info.IsTutorialAlbum && Number == 1;
}

bool Level::IsCompleted() const {
    if (IsDailyPuzzle) return IsDailyPuzzleCompleted;
    // Progress in an album is a count, not a set: with LevelsCompleted at 5, levels 1 to 5 are
    // completed and 6 is not.
    return Album != nullptr && Album->Progress.LevelsCompleted >= Number;
}

std::shared_ptr<const Image> Level::Photo(const IImageBundle* bundle) const {
    // The level holds the photo only weakly. Callers share one copy while any of them keeps it,
    // and it is loaded again once the last one lets go.
    std::shared_ptr<const Image> photo = _photo.lock();
    if (!photo) {
        photo = ResourceHelper::LoadLevelPhoto(*this, bundle);
        _photo = photo;
    }
    return photo;
}

std::string Level::BackgroundSprite(const ContentData& content) const {
    if (IsDailyPuzzle) return content.DailyPuzzleBackgroundSprite;
    return Album != nullptr ? Album->Info.BackgroundSprite : std::string();
}

Color Level::BackgroundSpriteColor(const ContentData& content) const {
    if (IsDailyPuzzle) return content.DailyPuzzleBackgroundSpriteColor;
    return Album != nullptr ? Album->Info.BackgroundSpriteColor : Color::White();
}

std::string Level::SavePath() const {
    return SavePath(LocalizationController::ActiveLanguageCode());
}

std::string Level::SavePath(std::string_view languageCode) const {
    // Id "a-3" in language "en" gives "en-level-a-3.sav", so each language has its own progress
    // for the same level.
    return Paths::Combine(Paths::PersistentDataPath(),
                          fmt::format("{}-level-{}.sav", languageCode, Id));
}

void Level::ApplySettings(const GameSettings& settings) {
    if (IsTutorial()) {
        FillLength = settings.TutorialLevelFillLength;
    } else if (IsDailyPuzzle) {
        FillLength = settings.DailyPuzzleFillLength;
    } else {
        FillLength = settings.CommonLevelFillLength;
    }
    _starPositions =
        IsDailyPuzzle ? settings.DailyPuzzleLevelStarPositions : settings.CommonLevelStarPositions;
    // What is left of the full range after whole steps of FillLength: 0.5 leaves 0, 0.7 leaves
    // about 0.3. The guard avoids fmod by zero, which gives NaN.
    _lastFill = FillLength > 0.0f ? std::fmod(1.0f, FillLength) : 0.0f;
}

void Level::Initialize(const GameSettings& settings, const LocalizationController& localization,
                       bool forceInitialize) {
    if (_initialized && !forceInitialize) return;
    std::vector<std::string> words = localization.GetLevelWords(*this);
    std::vector<std::string> letters = localization.GetLevelLetters(*this);
    LevelData data;
    // Surplus letter sets are ignored. On a refusal data stays empty, yet the level still counts
    // as initialized, so only forceInitialize tries again.
    if (letters.size() < words.size()) {
        // Words without keyboards cannot be played; a half-built level would be worse than
        // an empty one, so the content is refused as a whole.
        CommonLogger::LogWarn(
            fmt::format("Could not build the words of level {}: {} words but only {} letter sets",
                        Id, words.size(), letters.size()));
    } else {
        for (std::size_t i = 0; i < words.size(); ++i) {
            data.Items.push_back({ToU32(words[i]), ToU32(letters[i])});
        }
    }
    Initialize(settings, std::move(data), localization.GetCurrentCulture());
}

void Level::Initialize(const GameSettings& settings, LevelData data, const Culture& culture) {
    ApplySettings(settings);
    BuildWords(std::move(data), culture);
    _initialized = true;
}

void Level::BuildWords(LevelData data, const Culture& culture) {
    // Every Word pointer obtained earlier, such as from GetSelectedWord, dangles from here on.
    Words.clear();
    // Shorter words come first and equal lengths follow the culture's order, so "tiger", "cat",
    // "ant" become ant, cat, tiger in a culture with the usual Latin order. Changing this order
    // changes the indices that saves refer to.
    std::stable_sort(data.Items.begin(), data.Items.end(),
                     [&culture](const LevelDataItem& a, const LevelDataItem& b) {
                         if (a.Word.size() != b.Word.size()) return a.Word.size() < b.Word.size();
                         return culture.Compare(a.Word, b.Word) < 0;
                     });
    _levelData = std::move(data);
    for (std::size_t i = 0; i < _levelData.Items.size(); ++i) {
        const LevelDataItem& item = _levelData.Items[i];
        std::vector<KeyboardLetter> tiles;
        tiles.reserve(item.Letters.size());
        for (std::size_t j = 0; j < item.Letters.size(); ++j) {
            // A tile's Index is its place in the letter set and also in KeyboardLetters;
            // ApplyWordSave relies on the two being equal.
            tiles.emplace_back(item.Letters[j], static_cast<int>(j));
        }
        // The word's Index is its place after sorting, not its place in the localized list.
        Words.emplace_back(item.Word, std::move(tiles), static_cast<int>(i));
    }
}

void Level::NewProgress() {
    Progress = std::make_unique<LevelSave>(*this);
}

float Level::CalculateGaugeProgress(float scratchProgress) const {
    // Without progress the level is treated as being in its first step, which starts at 1 -
    // FillLength.
    float minFill = Progress ? Progress->ScratchMinFill : 1.0f - FillLength;
    // When the minimum is 0, the remainder is added to the span. With FillLength 0.7, a minimum of
    // 0.3 gives a span of 0.7, so scratch progress 0.65 reads as 0.5; a minimum of 0 gives a span
    // of about 1.0, so 0.65 reads as 0.65.
    float span = FillLength + (minFill == 0.0f ? _lastFill : 0.0f);
    if (span <= 0.0f) return 0.0f;
    return (scratchProgress - minFill) / span;
}

Word* Level::GetSelectedWord() {
    auto found = std::ranges::find_if(Words, [](const Word& w) { return w.IsSelected; });
    return found == Words.end() ? nullptr : &*found;
}

Word* Level::GetFirstNotSelectedWord() {
    auto found = std::ranges::find_if(Words, [](const Word& w) { return !w.IsSelected; });
    return found == Words.end() ? nullptr : &*found;
}

Word* Level::TryGetWord(std::u32string_view wordValue, int wordIndex) {
    auto found = std::ranges::find_if(Words, [&](const Word& w) {
        // Both must match: the index alone could hit a different word after the lists changed, and
        // the value alone could not tell duplicates apart.
        return w.Index == wordIndex && EqualsIgnoreCase(w.Value, wordValue);
    });
    return found == Words.end() ? nullptr : &*found;
}

// Finds the leftmost wrong tile on the board. For the value CAT with Y at position 2 and X at 1,
// the result is 1. It is also 0 when no word is selected or no placed letter is wrong, so 0 alone
// does not prove a mistake at the first position.
int Level::GetFirstWrongLetterIndex() const {
    auto selected = std::ranges::find_if(Words, [](const Word& w) { return w.IsSelected; });
    if (selected == Words.end()) return 0;
    const Word& word = *selected;
    std::optional<int> lowest;
    for (const auto& letter : word.KeyboardLetters) {
        // Skips tiles that are off the board and keeps the index into Value within range.
        if (letter.PutIndex < 0 || letter.PutIndex >= static_cast<int>(word.Value.size())) continue;
        if (EqualsIgnoreCase(letter.Value, word.Value[letter.PutIndex])) continue;
        // Tiles come in keyboard order, not board order, so the scan cannot stop at the first
        // mismatch.
        if (!lowest || letter.PutIndex < *lowest) lowest = letter.PutIndex;
    }
    return lowest.value_or(0);
}

WordSave* Level::GetWordSave(int wordIndex) const {
    if (!Progress) return nullptr;
    auto& records = Progress->WordSaves;
    auto found = std::ranges::find_if(
        records, [wordIndex](const WordSave& r) { return r.WordIndex == wordIndex; });
    // Points into the vector in Progress, so adding or erasing records, or replacing Progress, can
    // invalidate it.
    return found == records.end() ? nullptr : &*found;
}

int Level::CalculateEarnedCoins(const GameSettings& settings) const {
    if (!Progress) return 0;
    int rate =
        IsDailyPuzzle ? settings.CoinsPerStarAtDailyPuzzles : settings.CoinsPerStarAtCommonLevels;
    // Three remaining stars earn 6 coins at a rate of 2 and 15 at a rate of 5.
    return rate * Progress->RemainingStars;
}

void Level::ApplyLevelSave(std::unique_ptr<LevelSave> levelSave) {
    // Takes ownership and replaces earlier progress; a null save leaves the level without any.
    Progress = std::move(levelSave);
    if (!Progress) return;
    for (WordSave& record : Progress->WordSaves) {
        // A record whose word is gone (the word lists changed) stays in the save untouched.
        Word* word = TryGetWord(ToU32(record.Word), record.WordIndex);
        if (word != nullptr) ApplyWordSave(record, *word);
    }
}

void Level::ApplyWordSave(WordSave& record, Word& word) {
    auto& entries = record.RevealedKeyboardLetters;
    // Backwards, so that when two entries name one tile the earlier entry decides.
    for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
        const RevealedLetterSave entry = entries[i];
        bool kept = false;
        // A PutIndex of -1 records a tile removed by a hint. The tile index comes from a file, so
        // it is checked before use.
        if (entry.PutIndex == -1) {
            if (entry.Index >= 0 && entry.Index < static_cast<int>(word.KeyboardLetters.size())) {
                auto& tile = word.KeyboardLetters[entry.Index];
                // HintUsed together with PutIndex -1 is the state that RemovedByHint tests for.
                tile.HintUsed = true;
                tile.PutIndex = -1;
                kept = true;
            }
        } else {
            // Two fixed tiles on one position (a damaged save) would leave the word full but
            // unsolvable, with tiles the player cannot move; the later claim is dropped.
            const KeyboardLetter* standing = word.LetterAt(entry.PutIndex);
            // Only a different tile fixed by a hint blocks the position. A tile placed by hand
            // does not, and neither does the same tile named twice.
            bool taken =
                standing != nullptr && standing->HintUsed && standing->Index != entry.Index;
            kept = !taken && word.TryRevealLetter(entry.Index, entry.PutIndex);
        }
        // Entries that could not be applied leave the record, so it lists only what was restored
        // on the board.
        if (!kept) entries.erase(entries.begin() + i);
    }
}

void Level::Cleanup() {
    // Each step catches its own exceptions, so a texture that cannot be deleted does not keep the
    // save file alive.
    CleanupSavedTexture();
    CleanupSavedFile();
}

void Level::CleanupSavedTexture() {
    // The texture's path comes from Progress, so Cleanup has to run while the progress is still
    // attached.
    if (!Progress) return;
    try {
        // Deleted whether or not this run loaded it: a level started and paused in one run
        // has written its image without loading it, and nothing else removes that file.
        std::string path = Progress->TextureSavePath();
        // A write still in flight would bring the file back after the delete.
        MaskWriter::Instance().Join();
        if (FileUtils::Exists(path)) FileUtils::Delete(path);
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not clean up saved texture: {}", e.what()));
    }
}

void Level::CleanupSavedFile() {
    try {
        // Unlike the texture, this path needs only the language and Id, so the file is removed
        // even without Progress. It is the active language's file; those of other languages stay.
        std::string path = SavePath();
        if (!path.empty() && FileUtils::Exists(path)) FileUtils::Delete(path);
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not clean up saved file: {}", e.what()));
    }
}

}  // namespace pw
