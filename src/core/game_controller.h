#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/completed_level_info.h"
#include "core/content_data.h"
#include "core/economy_events.h"
#include "core/game_save.h"
#include "core/game_settings.h"
#include "core/hint_applied.h"
#include "core/hint_type.h"
#include "core/i_game_repository.h"
#include "core/reward.h"
#include "core/reward_info.h"
#include "core/screen_names.h"
#include "core/statistics.h"
#include "platform/engine/event.h"
#include "platform/engine/singleton_component.h"

namespace pw {

class Album;
class HintProcessor;
struct IAPReward;
class IImageBundle;
class KeyboardLetter;
class Level;
class Word;

// Runs the game: loads the player's state at start-up, holds the current album and
// level, turns taps on tiles and hint buttons into changes of the level, judges
// words, books completed levels, saves, and leads on to the next level. It lives in
// the "Loading" scene under the container that survives its unload. It tells the
// views, the screens and the features what happened through its events and never
// reaches them itself.
class GameController : public SingletonComponent<GameController> {
public:
    static constexpr std::string_view PhotosBundleName = "photos";

    GameController();
    ~GameController() override;

    // The two data assets, given when the scene is built (tests give their own).
    const pw::GameSettings& GameSettings() const { return _gameSettings; }
    const pw::ContentData& ContentData() const { return _contentData; }
    void SetSettings(pw::GameSettings settings);
    void SetContent(pw::ContentData content);

    // Catalogue order.
    const std::vector<std::shared_ptr<Album>>& Albums() const { return _albums; }
    // The album the menus show.
    const std::shared_ptr<Album>& CurrentAlbum() const { return _currentAlbum; }
    // The level being played or just completed: the current album level or the
    // daily level; none after the last level of an album was completed.
    const std::shared_ptr<Level>& CurrentLevel() const { return _currentLevel; }
    const std::shared_ptr<Level>& CurrentCommonLevel() const { return _currentCommonLevel; }
    const std::shared_ptr<Level>& CurrentDailyPuzzleLevel() const {
        return _currentDailyPuzzleLevel;
    }
    // None until a completion.
    const std::optional<pw::CompletedLevelInfo>& CompletedLevelInfo() const {
        return _completedLevelInfo;
    }
    const pw::GameSave& GameSave() const { return _gameSave; }
    const pw::Statistics& Statistics() const { return _statistics; }
    // None when the bundle was missing or damaged: the game then runs without photos.
    IImageBundle* PhotosBundle() const { return _photosBundle.get(); }
    // True once start-up has finished; the loader waits for it.
    bool IsInitialized() const { return _initialized; }
    // Start-up's last step; a test that plays start-up by hand takes it itself.
    void MarkInitialized() { _initialized = true; }

    // The player's state as a loaded save holds it, put in place without playing:
    // for a screen shown on its own and for tests that start from a given state.
    // Nothing is raised and nothing is saved.
    void RestoreGameSave(const pw::GameSave& save) { _gameSave = save; }
    void RestoreStatistics(const pw::Statistics& statistics) { _statistics = statistics; }
    void RestoreCurrentAlbum(std::shared_ptr<Album> album) { _currentAlbum = std::move(album); }
    void RestoreCurrentLevel(std::shared_ptr<Level> level) { _currentLevel = std::move(level); }
    void RestoreCompletedLevelInfo(std::optional<pw::CompletedLevelInfo> info) {
        _completedLevelInfo = std::move(info);
    }

    // Buys a shop offer with coins: false, and nothing changes, when the balance is short.
    bool BuyWithCoins(int priceInCoins, const IAPReward& reward);

    // The economy raises the coin event itself; the controller is where the game
    // reaches it, and it is cleared when the controller goes.
    Event<std::optional<int>>& OnCoinsChanged = EconomyEvents::OnCoinsChanged;
    Event<Album*> OnAlbumChanged;
    Event<HintType> OnHintUsed;
    Event<> OnLevelCompleted;
    // Raised when the level-completed screen is due, after the completion delay.
    Event<> OnLevelFinished;
    // Raised at the first save of a session that could not be written; the game
    // goes on with its state in memory and tries again at the next save.
    Event<> OnSaveFailed;
    // The screen the game moves to.
    Event<ScreenNames> OnScreenRequested;
    // A level starts: the daily one first, then every level once it is set up.
    Event<Level&> OnDailyPuzzleStarted;
    Event<const std::shared_ptr<Level>&> OnLevelStarted;
    // Whether the scratch surface may take strokes can have changed.
    Event<> OnScratchingChanged;
    // The board's tiles or the hint buttons need showing again.
    Event<> OnLettersChanged;
    Event<> OnHintsChanged;
    // A tile went onto the board (the word judged already), or back to the keyboard.
    Event<Level&, Word&, KeyboardLetter&> OnLetterPlaced;
    Event<Word&, KeyboardLetter&> OnLetterRemoved;
    // Another word of the board was selected.
    Event<Word&> OnWordSelected;
    // A board tap changed the level (a tile back, or another word selected).
    Event<Level&> OnBoardLetterTapped;
    // The level is null when the word belongs to no current level.
    Event<const Level*, Word&, std::optional<HintType>> OnWordSolved;
    Event<const Level*, Word&> OnWrongWord;
    // After OnHintUsed, once the hint has acted on the level.
    Event<const HintApplied&> OnHintApplied;
    Event<> OnRefilled;
    // The level-completed screen comes after the completion delay; a view that
    // animates first sets the delay with SetLevelCompletedScreenDelay.
    Event<const pw::CompletedLevelInfo&> OnLevelFinishing;
    Event<Level&> OnDailyPuzzleCompleted;
    // The player leaves a completed level for the next one.
    Event<const Level&> OnNextLevelRequested;
    // A reward was granted and wants collecting; the fortune wheel's comes first
    // through its own event.
    Event<const Reward&> OnFortuneWheelRewarded;
    Event<const Reward&> OnRewardCollected;

    // The storage the controller loads from and saves to; set before start.
    void SetRepository(std::unique_ptr<IGameRepository> repository);
    // Asked before a daily puzzle starts; none means no daily puzzle.
    void SetDailyPuzzleAvailability(std::function<bool()> available) {
        _dailyPuzzleAvailable = std::move(available);
    }
    void SetLevelCompletedScreenDelay(float seconds) { _levelCompletedScreenDelay = seconds; }

    // Start-up.
    Routine Initialize();
    void Load();

    // Starting levels.
    void PlayLevel(std::shared_ptr<Level> level);
    void PlayNextLevel();
    void PlayDailyPuzzle();
    void PlayTutorial();

    // Play.
    void OnKeyboardLetterClick(KeyboardLetter& keyboardLetter);
    // The tile is null for an empty cell.
    void OnBoardLetterClicked(Word& word, KeyboardLetter* keyboardLetter);
    bool CheckWord(Word& word, std::optional<HintType> usedHint);
    bool CanUseHint(HintType hintType) const;
    void UseHint(HintType hintType);
    void OnRefillProgress();
    void CompleteLevel();
    void FinishLevel();
    void OnNextLevel();
    bool HasReachedLevel(int number) const;
    // Set while a completed level's results run: tiles, hints and refills are ignored.
    bool IsLevelJustCompleted() const { return _levelJustCompleted; }

    // Saving. Writes the economy, statistics, album progress and the levels in
    // play, and flushes them; only then are the files of completed levels
    // deleted. False when the flush failed.
    bool Save();
    void SaveCurrentCommonLevel();

    // Rewards.
    std::optional<RewardInfo> GetRewardInfo() const;
    void OnVideoWatched();
    void OnFortuneWheelReward(const Reward& reward);

    // Albums.
    void OpenAlbum(std::shared_ptr<Album> album);
    bool TryUnlockCurrentAlbum();
    // Every album ever played, most recent first; the caller takes what it shows.
    std::vector<std::shared_ptr<Album>> GetRecentlyPlayedAlbums(int count) const;

    // Whether this is a debug build: multi-touch stays on. Defaults to how the
    // game was compiled; tests switch it.
    static bool DebugBuild();
    static void SetDebugBuild(bool debugBuild);

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void SelectFirstUnsolvedWord(Level& level);
    bool IsWordOfCurrentLevel(const Word& word) const;
    std::shared_ptr<Album> FindAlbum(const Album* album) const;
    void BookDailyLevel(Level& level);
    void BookAlbumLevel(Level& level);
    void ShowLevelCompletedScreen();
    bool SaveLevel(Level* level);

    static bool AnimationsOn();
    bool IsDailyPuzzleAvailable() const;

    pw::GameSettings _gameSettings;
    pw::ContentData _contentData;
    std::vector<std::shared_ptr<Album>> _albums;
    std::shared_ptr<Album> _currentAlbum;
    std::shared_ptr<Level> _currentLevel;
    std::shared_ptr<Level> _currentCommonLevel;
    std::shared_ptr<Level> _currentDailyPuzzleLevel;
    std::optional<pw::CompletedLevelInfo> _completedLevelInfo;
    pw::GameSave _gameSave;
    pw::Statistics _statistics;
    std::shared_ptr<IImageBundle> _photosBundle;
    bool _initialized = false;
    std::function<bool()> _dailyPuzzleAvailable;

    std::unique_ptr<IGameRepository> _gameRepository;
    std::unique_ptr<HintProcessor> _hintProcessor;
    bool _levelJustCompleted = false;
    bool _saveFailureReported = false;
    // Completed levels whose files go once their completion is on disk.
    std::vector<std::shared_ptr<Level>> _levelsToCleanUp;
    float _levelCompletedScreenDelay = 0.0f;
};

}  // namespace pw
