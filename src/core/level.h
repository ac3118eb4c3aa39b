#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/level_data.h"
#include "core/word.h"
#include "platform/engine/date_time.h"
#include "platform/engine/math.h"
#include "platform/render/image.h"

namespace pw {

class Album;
class ContentData;
class Culture;
class GameSettings;
class IImageBundle;
class LevelSave;
class LocalizationController;
struct WordSave;

// One puzzle: a photo under a scratch-off cover and the words that name it. A level is a
// cheap shell until it is played; Initialize builds its words and tiles, and Progress
// holds its in-progress state.
class Level {
public:
    Level();
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    static std::shared_ptr<Level> NewCommonLevel(pw::Album* album, int levelNumber);
    static std::shared_ptr<Level> NewDailyPuzzleLevel(std::string id);

    std::string Id;  // "Animals-3", or the date digits of a daily level
    int Number = 0;  // 1-based within the album; 0 for a daily level
    bool IsDailyPuzzle = false;
    bool IsDailyPuzzleCompleted = false;
    std::vector<Word> Words;
    std::optional<DateTime> Date;  // daily level: the local date it was made for
    float FillLength = 0.0f;       // cover fraction one full gauge lets the player remove
    pw::Album* Album = nullptr;    // the owning album; none for a daily level
    std::unique_ptr<LevelSave> Progress;

    // The gauge positions of the stars, the settings' list for this kind of level.
    const std::vector<float>& StarPositions() const { return _starPositions; }
    // What remains of the cover after whole gauges: 1 modulo FillLength.
    float LastFill() const { return _lastFill; }
    bool IsInitialized() const { return _initialized; }
    const LevelData& Data() const { return _levelData; }

    bool IsTutorial() const;
    bool IsCompleted() const;
    // Loaded from the bundle when asked for; the same pixels while anyone holds them.
    std::shared_ptr<const Image> Photo(const IImageBundle* bundle) const;
    std::string BackgroundSprite(const ContentData& content) const;
    Color BackgroundSpriteColor(const ContentData& content) const;
    // "<data folder>/<language>-level-<id>.sav": each language keeps its own file.
    std::string SavePath() const;
    std::string SavePath(std::string_view languageCode) const;

    // Builds words and tiles from the current language's word lists; nothing when already
    // initialised, unless forced.
    void Initialize(const GameSettings& settings, const LocalizationController& localization,
                    bool forceInitialize = false);
    // The words and tiles from given data, sorted as Initialize sorts them.
    void Initialize(const GameSettings& settings, LevelData data, const Culture& culture);

    // A fresh in-progress state: an empty record per word, every star, a full gauge.
    void NewProgress();
    float CalculateGaugeProgress(float scratchProgress) const;
    Word* GetSelectedWord();
    Word* GetFirstNotSelectedWord();
    Word* TryGetWord(std::u32string_view wordValue, int wordIndex);
    int GetFirstWrongLetterIndex() const;
    WordSave* GetWordSave(int wordIndex) const;
    int CalculateEarnedCoins(const GameSettings& settings) const;
    // Attaches a restored state and re-applies its hinted tiles, dropping entries that no
    // longer fit the words.
    void ApplyLevelSave(std::unique_ptr<LevelSave> levelSave);

    void Cleanup();
    void CleanupSavedTexture();
    void CleanupSavedFile();

private:
    void ApplySettings(const GameSettings& settings);
    void BuildWords(LevelData data, const Culture& culture);
    void ApplyWordSave(WordSave& record, Word& word);

    std::vector<float> _starPositions;
    float _lastFill = 0.0f;
    LevelData _levelData;
    bool _initialized = false;
    // Not owned: the decoded photo goes as soon as its texture is made.
    mutable std::weak_ptr<const Image> _photo;
};

}  // namespace pw
