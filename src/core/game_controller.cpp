#include "core/game_controller.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "core/album.h"
#include "core/album_operations.h"
#include "core/analytics.h"
#include "core/asset_bundle_helper.h"
#include "core/effects_settings.h"
#include "core/hint_context.h"
#include "core/hint_processor.h"
#include "core/i_image_bundle.h"
#include "core/keyboard_letter.h"
#include "core/level.h"
#include "core/level_save.h"
#include "core/localization_controller.h"
#include "core/purchase_rules.h"
#include "core/reward_rules.h"
#include "core/word.h"
#include "platform/engine/clock.h"
#include "platform/render/input_events.h"
#include "platform/render/mask_writer.h"
#include "platform/services/common_logger.h"

namespace pw {

namespace {

#ifdef NDEBUG
bool gDebugBuild = false;
#else
bool gDebugBuild = true;
#endif

}  // namespace

GameController::GameController() : _hintProcessor(std::make_unique<HintProcessor>()) {}

GameController::~GameController() = default;

bool GameController::DebugBuild() {
    return gDebugBuild;
}

void GameController::SetDebugBuild(bool debugBuild) {
    gDebugBuild = debugBuild;
}

// ---- Start-up ---------------------------------------------------------------

void GameController::SetRepository(std::unique_ptr<IGameRepository> repository) {
    _gameRepository = std::move(repository);
}

void GameController::SetSettings(pw::GameSettings settings) {
    _gameSettings = std::move(settings);
}

void GameController::SetContent(pw::ContentData content) {
    _contentData = std::move(content);
}

void GameController::Start() {
    StartRoutine(Initialize());
}

Routine GameController::Initialize() {
    Analytics::Initialize();
    // The phone build initialises its mobile utility kit here; the desktop has none.
    AssetBundleHelper::Request request =
        AssetBundleHelper::LoadBundle(std::string(PhotosBundleName));
    co_await request;

    _photosBundle = request.Bundle();
    // One finger at a time: two fingers on two tiles would race for one position.
    if (!DebugBuild()) InputEvents::Current().SetMultiTouchEnabled(false);
    Load();
    MarkInitialized();
}

void GameController::Load() {
    if (!_gameRepository) {
        CommonLogger::LogError("The game controller has no storage: nothing was loaded");
        return;
    }
    _gameRepository->LoadContent(_contentData);
    _albums = _gameRepository->GetAlbums();
    _gameSave = _gameRepository->GetGameSave(_gameSettings);
    _statistics = _gameRepository->LoadStatistics();
    _currentDailyPuzzleLevel = _gameRepository->GetCurrentDailyPuzzleLevel();

    auto recent = GetRecentlyPlayedAlbums(1);
    if (!recent.empty()) {
        _currentAlbum = recent.front();
    } else {
        _currentAlbum = _albums.empty() ? nullptr : _albums.front();
    }
}

// ---- Starting levels --------------------------------------------------------

void GameController::PlayLevel(std::shared_ptr<Level> level) {
    if (!level) {
        OnScreenRequested(ScreenNames::MainMenu);
        return;
    }
    _currentLevel = level;
    if (level->IsDailyPuzzle) {
        OnDailyPuzzleStarted(*level);
        _currentDailyPuzzleLevel = level;
    } else {
        _currentCommonLevel = level;
        if (auto album = FindAlbum(level->Album)) _currentAlbum = album;
        if (level->Album != nullptr && !level->IsCompleted())
            level->Album->Progress.LastPlayedAt = Clock::Now();
    }

    if (LocalizationController* localization = LocalizationController::TryInstance()) {
        level->Initialize(_gameSettings, *localization, false);
    } else {
        CommonLogger::LogWarn(
            fmt::format("Could not build the words of level {}: no localisation", level->Id));
    }

    if (!level->Progress) {
        std::unique_ptr<LevelSave> save =
            _gameRepository ? _gameRepository->GetLevelSave(level.get()) : nullptr;
        if (save) {
            level->ApplyLevelSave(std::move(save));
        } else {
            level->NewProgress();
            // Sent once per level, not when a saved level is resumed.
            Analytics::OnLevelStarted(*level);
        }
    }

    SelectFirstUnsolvedWord(*level);
    // The tutorial may change the selection for the first daily puzzle.
    OnLevelStarted(level);
    OnScreenRequested(ScreenNames::Game);
    OnScratchingChanged();
    _levelJustCompleted = false;
}

void GameController::PlayNextLevel() {
    if (!_currentAlbum || _currentAlbum->Completed() || !_currentAlbum->Unlocked()) return;
    std::shared_ptr<Level> next = _currentAlbum->NextLevel();
    if (!next) return;
    if (_currentLevel && !_currentLevel->IsDailyPuzzle && !_currentLevel->IsCompleted() &&
        _currentLevel->Id != next->Id) {
        SaveCurrentCommonLevel();
    }
    _currentLevel = next;
    _currentCommonLevel = next;
    PlayLevel(next);
}

void GameController::PlayDailyPuzzle() {
    if (!IsDailyPuzzleAvailable()) return;
    std::shared_ptr<Level> level;
    if (_currentDailyPuzzleLevel && _currentDailyPuzzleLevel->IsDailyPuzzle &&
        _currentDailyPuzzleLevel->Date == Clock::Today()) {
        level = _currentDailyPuzzleLevel;
    } else if (_gameRepository) {
        level = _gameRepository->GetCurrentDailyPuzzleLevel();
    }
    if (level) PlayLevel(level);
}

void GameController::PlayTutorial() {
    for (const auto& album : _albums) {
        if (!album || !album->Info.IsTutorialAlbum) continue;
        if (!album->Levels.empty()) PlayLevel(album->Levels.front());
        return;
    }
}

void GameController::SelectFirstUnsolvedWord(Level& level) {
    for (Word& word : level.Words)
        word.IsSelected = false;
    for (Word& word : level.Words) {
        if (!word.IsSolved()) {
            word.IsSelected = true;
            return;
        }
    }
}

// ---- Play -------------------------------------------------------------------

bool GameController::IsWordOfCurrentLevel(const Word& word) const {
    if (!_currentLevel) return false;
    return std::any_of(_currentLevel->Words.begin(), _currentLevel->Words.end(),
                       [&word](const Word& w) { return &w == &word; });
}

namespace {

bool OwnsTile(const Word& word, const KeyboardLetter& tile) {
    return std::any_of(word.KeyboardLetters.begin(), word.KeyboardLetters.end(),
                       [&tile](const KeyboardLetter& t) { return &t == &tile; });
}

}  // namespace

void GameController::OnKeyboardLetterClick(KeyboardLetter& keyboardLetter) {
    if (keyboardLetter.HintUsed || keyboardLetter.PutIndex >= 0) return;
    if (!_currentLevel || _levelJustCompleted) return;
    std::shared_ptr<Level> level = _currentLevel;
    Word* word = level->GetSelectedWord();
    // Only the selected word's keyboard is in play; a tile of another word (or of
    // a level no longer current) has no position here.
    if (word == nullptr || !OwnsTile(*word, keyboardLetter)) return;
    int position = word->GetCurrentLetterIndex();
    if (position < 0) return;

    keyboardLetter.PutIndex = position;
    OnLettersChanged();
    CheckWord(*word, std::nullopt);
    OnLetterPlaced(*level, *word, keyboardLetter);
}

void GameController::OnBoardLetterClicked(Word& word, KeyboardLetter* keyboardLetter) {
    if (word.IsSolved() || !_currentLevel || _levelJustCompleted) return;
    if (!IsWordOfCurrentLevel(word)) return;
    if (keyboardLetter != nullptr && !OwnsTile(word, *keyboardLetter)) keyboardLetter = nullptr;

    bool changed = false;
    KeyboardLetter* returned = nullptr;
    if (word.IsSelected) {
        // Only a tile placed by hand goes back; fixed tiles and empty cells stay.
        if (keyboardLetter != nullptr && keyboardLetter->PutIndex >= 0 &&
            !keyboardLetter->HintUsed) {
            keyboardLetter->PutIndex = -1;
            returned = keyboardLetter;
            changed = true;
        }
    } else {
        OnWordSelected(word);
        for (Word& other : _currentLevel->Words) {
            if (!other.IsSelected) continue;
            other.IsSelected = false;
            other.ResetPutLetters();
        }
        word.IsSelected = true;
        changed = true;
    }
    if (!changed) return;

    OnHintsChanged();
    OnLettersChanged();
    OnBoardLetterTapped(*_currentLevel);
    if (returned != nullptr) OnLetterRemoved(word, *returned);
}

bool GameController::CheckWord(Word& word, std::optional<HintType> usedHint) {
    if (word.IsSolved()) {
        std::shared_ptr<Level> level = _currentLevel;
        word.MarkAllLettersHinted();
        word.IsSelected = false;
        bool unsolvedLeft = false;
        if (level) {
            // The first unsolved word in list order, not the one after the solved word.
            for (Word& other : level->Words) {
                if (other.IsSelected || other.IsSolved()) continue;
                other.IsSelected = true;
                unsolvedLeft = true;
                break;
            }
        }
        OnHintsChanged();
        OnLettersChanged();
        OnWordSolved(level.get(), word, usedHint);
        if (level && !unsolvedLeft) CompleteLevel();
        return true;
    }
    if (!word.CanPutLetters()) {
        // The tiles stay where they are until the player sends some back.
        OnWrongWord(_currentLevel.get(), word);
    }
    return false;
}

bool GameController::CanUseHint(HintType hintType) const {
    return _hintProcessor->CanUseHint(hintType, _currentLevel.get());
}

void GameController::UseHint(HintType hintType) {
    if (!_currentLevel || _levelJustCompleted) return;
    std::shared_ptr<Level> level = _currentLevel;
    HintContext context{_gameSettings, _gameSave, _statistics, level.get()};
    HintUseResult result = _hintProcessor->UseHint(hintType, context);
    if (result.Status == HintUseStatus::NotEnoughCoins) {
        OnScreenRequested(ScreenNames::Shop);
        return;
    }
    if (result.Status != HintUseStatus::Used) return;
    Save();  // paid for: on disk before it shows

    OnHintUsed(hintType);
    Analytics::OnHintUsed(*level, hintType, result.CoinsWasted);
    OnLettersChanged();

    // The hint acted on the selected word, which is still selected until judged.
    HintApplied applied;
    applied.Type = hintType;
    applied.TargetWord = level->GetSelectedWord();
    applied.KeyboardLetterIndex = result.KeyboardLetterIndex;
    applied.PutLetterIndex = result.PutLetterIndex;
    if (applied.TargetWord != nullptr &&
        (hintType == HintType::RevealWord || hintType == HintType::RevealLetter)) {
        applied.SolvedWord = CheckWord(*applied.TargetWord, hintType);
    }
    OnHintApplied(applied);
}

void GameController::OnRefillProgress() {
    if (!_currentLevel || _levelJustCompleted || !_currentLevel->Progress) return;
    LevelSave& progress = *_currentLevel->Progress;
    if (!(progress.ScratchMinFill > 0.0f)) return;  // nothing left to uncover
    int price = _gameSettings.RefillPrice;
    if (_gameSave.Coins < price) {
        OnScreenRequested(ScreenNames::Shop);
        return;
    }
    _gameSave.RemoveCoins(price, true);
    float fillLength = _currentLevel->FillLength;
    float minFill = progress.ScratchMinFill - fillLength;
    // Less than one more gauge left: the last refill opens the rest of the photo.
    // A level without a fill length would otherwise take coins for nothing.
    if (minFill < fillLength || !(fillLength > 0.0f)) minFill = 0.0f;
    progress.ScratchMinFill = minFill;
    Save();
    OnRefilled();
    Analytics::LogRefillEvent(price);
}

void GameController::CompleteLevel() {
    std::shared_ptr<Level> level = _currentLevel;
    if (!level) return;
    pw::CompletedLevelInfo info(level);
    info.OriginalBalance = _gameSave.Coins;
    info.EarnedCoins = level->CalculateEarnedCoins(_gameSettings);
    _completedLevelInfo = std::move(info);
    _levelJustCompleted = true;

    Analytics::OnLevelCompleted(*level, _completedLevelInfo->EarnedCoins);
    // With animations the flying stars update the displayed balance.
    _gameSave.AddCoins(_completedLevelInfo->EarnedCoins, !AnimationsOn());

    if (level->IsDailyPuzzle) {
        BookDailyLevel(*level);
    } else {
        BookAlbumLevel(*level);
    }

    // Booked, written and flushed before the level's files go: a kill at any point
    // leaves either the resumable level or its completion on disk.
    _levelsToCleanUp.push_back(level);
    Save();
    Analytics::LogLevelsCompleted(_statistics.LevelsCompleted);
    Analytics::LogGameCoins(_statistics.LevelsCompleted, _gameSave.Coins);
    // The screen stops taking taps, the views and the lesson follow.
    OnLevelCompleted();

    // The tutorial flow finishes its own level once the stars are explained.
    if (!level->IsTutorial()) FinishLevel();
}

void GameController::BookDailyLevel(Level& level) {
    level.IsDailyPuzzleCompleted = true;
    OnDailyPuzzleCompleted(level);
    _statistics.LevelsCompleted += 1;
    _statistics.DailyPuzzlesCompleted += 1;
    OnScratchingChanged();
    _currentLevel = _currentCommonLevel;
}

void GameController::BookAlbumLevel(Level& level) {
    _statistics.LevelsCompleted += 1;
    _statistics.CommonLevelsCompleted += 1;
    if (level.Album != nullptr) level.Album->Progress.LevelsCompleted += 1;

    _completedLevelInfo->RewardInfo = GetRewardInfo();
    if (_completedLevelInfo->RewardInfo &&
        RewardRules::TryGiveLevelGift(*_completedLevelInfo->RewardInfo, _gameSave,
                                      AnimationsOn())) {
        Analytics::LogLevelGiftEvent(_completedLevelInfo->RewardInfo->Reward);
    }
    OnScratchingChanged();

    std::shared_ptr<Level> next = level.Album != nullptr ? level.Album->NextLevel() : nullptr;
    _currentLevel = next;
    _currentCommonLevel = next;
    _completedLevelInfo->NextLevel = next;
}

void GameController::FinishLevel() {
    _levelCompletedScreenDelay = _gameSettings.LevelCompletedScreenDelay;
    if (_completedLevelInfo) OnLevelFinishing(*_completedLevelInfo);
    Invoke([this] { ShowLevelCompletedScreen(); }, _levelCompletedScreenDelay);
}

void GameController::ShowLevelCompletedScreen() {
    OnScreenRequested(ScreenNames::LevelCompleted);
    OnLevelFinished();
}

void GameController::OnNextLevel() {
    if (_currentLevel && _completedLevelInfo) {
        std::shared_ptr<Level> completed = _completedLevelInfo->CompletedLevel;
        if (completed) OnNextLevelRequested(*completed);
        if (completed && !completed->IsDailyPuzzle && completed->Album != nullptr &&
            !completed->Album->Completed()) {
            PlayLevel(_completedLevelInfo->NextLevel ? _completedLevelInfo->NextLevel
                                                     : _currentCommonLevel);
            return;
        }
    }
    OnScreenRequested(ScreenNames::MainMenu);
}

bool GameController::HasReachedLevel(int number) const {
    return _statistics.CommonLevelsCompleted >= number - 1;
}

// ---- Saving -----------------------------------------------------------------

void GameController::OnApplicationPause(bool paused) {
    if (!paused) return;  // resuming restores nothing: memory is current
    Save();
    Analytics::Flush();
}

void GameController::OnApplicationQuit() {
    Save();
    MaskWriter::Instance().Join();  // the game stops only with the mask on disk
    Analytics::Flush();
}

bool GameController::Save() {
    // Before the load has run, the fields hold defaults, not the player's state:
    // writing them would wipe the stored coins and progress.
    if (!_initialized || !_gameRepository) return true;
    // The previous save's scratch mask is on disk before anything else is written.
    bool levelsSaved = MaskWriter::Instance().Wait();
    _gameRepository->SetGameSave(&_gameSave);
    _gameRepository->SaveStatistics(&_statistics);
    _gameRepository->SaveAlbums();
    if (_currentCommonLevel && !_currentCommonLevel->IsTutorial())
        levelsSaved = SaveLevel(_currentCommonLevel.get()) && levelsSaved;
    // A completed daily level's files were deleted with its completion; writing them
    // again would bring its hinted tiles and lost stars back a year later, when the
    // same month-and-day puzzle is played anew.
    if (_currentDailyPuzzleLevel && !_currentDailyPuzzleLevel->IsDailyPuzzleCompleted)
        levelsSaved = SaveLevel(_currentDailyPuzzleLevel.get()) && levelsSaved;
    bool committed = _gameRepository->CommitChanges();
    if (committed) {
        for (const std::shared_ptr<Level>& level : _levelsToCleanUp)
            level->Cleanup();
        _levelsToCleanUp.clear();
    }
    if (committed && levelsSaved) return true;
    // The reason is in the log; the player hears of it once per session.
    if (!_saveFailureReported) {
        _saveFailureReported = true;
        OnSaveFailed();
    }
    return false;
}

void GameController::SaveCurrentCommonLevel() {
    if (!_currentCommonLevel || _currentCommonLevel->IsTutorial() || !_gameRepository) return;
    SaveLevel(_currentCommonLevel.get());
}

bool GameController::SaveLevel(Level* level) {
    // A failed level write keeps the earlier files whole; the rest of the save goes on.
    if (!_gameRepository) return false;
    try {
        _gameRepository->SaveLevel(level);
        return true;
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not save level: {}", e.what()));
        return false;
    }
}

// ---- Rewards ----------------------------------------------------------------

std::optional<RewardInfo> GameController::GetRewardInfo() const {
    return RewardRules::GetRewardInfo(_gameSettings, _gameSave, _statistics);
}

void GameController::OnVideoWatched() {
    Reward reward = RewardRules::OnVideoWatched(_gameSettings, _gameSave, AnimationsOn());
    Save();
    Analytics::LogVideoAdEvent(reward.Amount);
    OnRewardCollected(reward);
}

bool GameController::BuyWithCoins(int priceInCoins, const IAPReward& reward) {
    return PurchaseRules::TryBuy(priceInCoins, reward, _gameSave, _statistics);
}

void GameController::OnFortuneWheelReward(const Reward& reward) {
    RewardRules::OnFortuneWheelReward(reward, _gameSave, _statistics, AnimationsOn());
    Save();
    switch (reward.Type) {
        case RewardType::Coins:
            Analytics::LogFortuneWheelCoinsEvent(reward.Amount);
            break;
        case RewardType::RevealLetterHints:
            Analytics::LogFortuneWheelHintsEvent(HintType::RevealLetter, reward.Amount);
            break;
        case RewardType::RemoveLetterHints:
            Analytics::LogFortuneWheelHintsEvent(HintType::RemoveLetter, reward.Amount);
            break;
        case RewardType::RevealWordHints:
            Analytics::LogFortuneWheelHintsEvent(HintType::RevealWord, reward.Amount);
            break;
    }
    OnFortuneWheelRewarded(reward);
    OnRewardCollected(reward);
}

// ---- Albums -----------------------------------------------------------------

void GameController::OpenAlbum(std::shared_ptr<Album> album) {
    AlbumOperations::OpenAlbum(_currentAlbum, std::move(album), OnAlbumChanged);
    OnScreenRequested(ScreenNames::Album);
}

bool GameController::TryUnlockCurrentAlbum() {
    switch (AlbumOperations::TryUnlockAlbum(_currentAlbum.get(), _gameSave)) {
        case AlbumUnlockStatus::Unlocked:
            Save();
            Analytics::OnUnlockAlbum(*_currentAlbum);
            return true;
        case AlbumUnlockStatus::NotEnoughCoins:
            OnScreenRequested(ScreenNames::Shop);
            return false;
        case AlbumUnlockStatus::NotUnlockable:
            break;
    }
    return false;
}

std::vector<std::shared_ptr<Album>> GameController::GetRecentlyPlayedAlbums(int count) const {
    return AlbumOperations::GetRecentlyPlayedAlbums(_albums, count);
}

std::shared_ptr<Album> GameController::FindAlbum(const Album* album) const {
    if (album == nullptr) return nullptr;
    for (const auto& candidate : _albums) {
        if (candidate.get() == album) return candidate;
    }
    return nullptr;
}

// ---- What the controller asks -----------------------------------------------

bool GameController::AnimationsOn() {
    // Without the effects nothing animates, so coins are credited with their event.
    return EffectsSettings::Animations().value_or(false);
}

bool GameController::IsDailyPuzzleAvailable() const {
    return _dailyPuzzleAvailable && _dailyPuzzleAvailable();
}

void GameController::OnDestroy() {
    OnCoinsChanged.Clear();
}

}  // namespace pw
