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

void GameController::Start() {
    StartRoutine(Initialize());
}

Routine GameController::Initialize() {
    Analytics::Initialize();
    // The phone build initialises its mobile utility kit here; the desktop has none.
    AssetBundleHelper::Request request =
        AssetBundleHelper::LoadBundle(std::string(PhotosBundleName));
    co_await request;

    PhotosBundle = request.Bundle();
    // One finger at a time: two fingers on two tiles would race for one position.
    if (!DebugBuild()) InputEvents::Current().SetMultiTouchEnabled(false);
    Load();
    Initialized = true;
}

void GameController::Load() {
    if (!_gameRepository) {
        CommonLogger::LogError("The game controller has no storage: nothing was loaded");
        return;
    }
    _gameRepository->LoadContent(ContentData);
    Albums = _gameRepository->GetAlbums();
    GameSave = _gameRepository->GetGameSave(GameSettings);
    Statistics = _gameRepository->LoadStatistics();
    CurrentDailyPuzzleLevel = _gameRepository->GetCurrentDailyPuzzleLevel();

    auto recent = GetRecentlyPlayedAlbums(1);
    if (!recent.empty()) {
        CurrentAlbum = recent.front();
    } else {
        CurrentAlbum = Albums.empty() ? nullptr : Albums.front();
    }
}

// ---- Starting levels --------------------------------------------------------

void GameController::PlayLevel(std::shared_ptr<Level> level) {
    if (!level) {
        OnScreenRequested(ScreenNames::MainMenu);
        return;
    }
    CurrentLevel = level;
    if (level->IsDailyPuzzle) {
        OnDailyPuzzleStarted(*level);
        CurrentDailyPuzzleLevel = level;
    } else {
        CurrentCommonLevel = level;
        if (auto album = FindAlbum(level->Album)) CurrentAlbum = album;
        if (level->Album != nullptr && !level->IsCompleted())
            level->Album->Progress.LastPlayedAt = Clock::Now();
    }

    if (LocalizationController::Exists()) {
        level->Initialize(GameSettings, *LocalizationController::Instance(), false);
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
    if (!CurrentAlbum || CurrentAlbum->Completed() || !CurrentAlbum->Unlocked()) return;
    std::shared_ptr<Level> next = CurrentAlbum->NextLevel();
    if (!next) return;
    if (CurrentLevel && !CurrentLevel->IsDailyPuzzle && !CurrentLevel->IsCompleted() &&
        CurrentLevel->Id != next->Id) {
        SaveCurrentCommonLevel();
    }
    CurrentLevel = next;
    CurrentCommonLevel = next;
    PlayLevel(next);
}

void GameController::PlayDailyPuzzle() {
    if (!IsDailyPuzzleAvailable()) return;
    std::shared_ptr<Level> level;
    if (CurrentDailyPuzzleLevel && CurrentDailyPuzzleLevel->IsDailyPuzzle &&
        CurrentDailyPuzzleLevel->Date == Clock::Today()) {
        level = CurrentDailyPuzzleLevel;
    } else if (_gameRepository) {
        level = _gameRepository->GetCurrentDailyPuzzleLevel();
    }
    if (level) PlayLevel(level);
}

void GameController::PlayTutorial() {
    for (const auto& album : Albums) {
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
    if (!CurrentLevel) return false;
    return std::any_of(CurrentLevel->Words.begin(), CurrentLevel->Words.end(),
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
    if (!CurrentLevel || _levelJustCompleted) return;
    std::shared_ptr<Level> level = CurrentLevel;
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
    if (word.IsSolved() || !CurrentLevel || _levelJustCompleted) return;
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
        for (Word& other : CurrentLevel->Words) {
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
    OnBoardLetterTapped(*CurrentLevel);
    if (returned != nullptr) OnLetterRemoved(word, *returned);
}

bool GameController::CheckWord(Word& word, std::optional<HintType> usedHint) {
    if (word.IsSolved()) {
        std::shared_ptr<Level> level = CurrentLevel;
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
        OnWrongWord(CurrentLevel.get(), word);
    }
    return false;
}

bool GameController::CanUseHint(HintType hintType) const {
    return _hintProcessor->CanUseHint(hintType, CurrentLevel.get());
}

void GameController::UseHint(HintType hintType) {
    if (!CurrentLevel || _levelJustCompleted) return;
    std::shared_ptr<Level> level = CurrentLevel;
    HintContext context{GameSettings, GameSave, Statistics, level.get()};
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
    if (!CurrentLevel || _levelJustCompleted || !CurrentLevel->Progress) return;
    LevelSave& progress = *CurrentLevel->Progress;
    if (!(progress.ScratchMinFill > 0.0f)) return;  // nothing left to uncover
    int price = GameSettings.RefillPrice;
    if (GameSave.Coins < price) {
        OnScreenRequested(ScreenNames::Shop);
        return;
    }
    GameSave.RemoveCoins(price, true);
    float fillLength = CurrentLevel->FillLength;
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
    std::shared_ptr<Level> level = CurrentLevel;
    if (!level) return;
    pw::CompletedLevelInfo info(level);
    info.OriginalBalance = GameSave.Coins;
    info.EarnedCoins = level->CalculateEarnedCoins(GameSettings);
    CompletedLevelInfo = std::move(info);
    _levelJustCompleted = true;

    Analytics::OnLevelCompleted(*level, CompletedLevelInfo->EarnedCoins);
    // With animations the flying stars update the displayed balance.
    GameSave.AddCoins(CompletedLevelInfo->EarnedCoins, !AnimationsOn());

    if (level->IsDailyPuzzle) {
        BookDailyLevel(*level);
    } else {
        BookAlbumLevel(*level);
    }

    // Booked, written and flushed before the level's files go: a kill at any point
    // leaves either the resumable level or its completion on disk.
    _levelsToCleanUp.push_back(level);
    Save();
    Analytics::LogLevelsCompleted(Statistics.LevelsCompleted);
    Analytics::LogGameCoins(Statistics.LevelsCompleted, GameSave.Coins);
    // The screen stops taking taps, the views and the lesson follow.
    OnLevelCompleted();

    // The tutorial flow finishes its own level once the stars are explained.
    if (!level->IsTutorial()) FinishLevel();
}

void GameController::BookDailyLevel(Level& level) {
    level.IsDailyPuzzleCompleted = true;
    OnDailyPuzzleCompleted(level);
    Statistics.LevelsCompleted += 1;
    Statistics.DailyPuzzlesCompleted += 1;
    OnScratchingChanged();
    CurrentLevel = CurrentCommonLevel;
}

void GameController::BookAlbumLevel(Level& level) {
    Statistics.LevelsCompleted += 1;
    Statistics.CommonLevelsCompleted += 1;
    if (level.Album != nullptr) level.Album->Progress.LevelsCompleted += 1;

    CompletedLevelInfo->RewardInfo = GetRewardInfo();
    if (CompletedLevelInfo->RewardInfo &&
        RewardRules::TryGiveLevelGift(*CompletedLevelInfo->RewardInfo, GameSave, AnimationsOn())) {
        Analytics::LogLevelGiftEvent(CompletedLevelInfo->RewardInfo->Reward);
    }
    OnScratchingChanged();

    std::shared_ptr<Level> next = level.Album != nullptr ? level.Album->NextLevel() : nullptr;
    CurrentLevel = next;
    CurrentCommonLevel = next;
    CompletedLevelInfo->NextLevel = next;
}

void GameController::FinishLevel() {
    _levelCompletedScreenDelay = GameSettings.LevelCompletedScreenDelay;
    if (CompletedLevelInfo) OnLevelFinishing(*CompletedLevelInfo);
    Invoke([this] { ShowLevelCompletedScreen(); }, _levelCompletedScreenDelay);
}

void GameController::ShowLevelCompletedScreen() {
    OnScreenRequested(ScreenNames::LevelCompleted);
    OnLevelFinished();
}

void GameController::OnNextLevel() {
    if (CurrentLevel && CompletedLevelInfo) {
        std::shared_ptr<Level> completed = CompletedLevelInfo->CompletedLevel;
        if (completed) OnNextLevelRequested(*completed);
        if (completed && !completed->IsDailyPuzzle && completed->Album != nullptr &&
            !completed->Album->Completed()) {
            PlayLevel(CompletedLevelInfo->NextLevel ? CompletedLevelInfo->NextLevel
                                                    : CurrentCommonLevel);
            return;
        }
    }
    OnScreenRequested(ScreenNames::MainMenu);
}

bool GameController::HasReachedLevel(int number) const {
    return Statistics.CommonLevelsCompleted >= number - 1;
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
    if (!Initialized || !_gameRepository) return true;
    // The previous save's scratch mask is on disk before anything else is written.
    bool levelsSaved = MaskWriter::Instance().Wait();
    _gameRepository->SetGameSave(&GameSave);
    _gameRepository->SaveStatistics(&Statistics);
    _gameRepository->SaveAlbums();
    if (CurrentCommonLevel && !CurrentCommonLevel->IsTutorial())
        levelsSaved = SaveLevel(CurrentCommonLevel.get()) && levelsSaved;
    // A completed daily level's files were deleted with its completion; writing them
    // again would bring its hinted tiles and lost stars back a year later, when the
    // same month-and-day puzzle is played anew.
    if (CurrentDailyPuzzleLevel && !CurrentDailyPuzzleLevel->IsDailyPuzzleCompleted)
        levelsSaved = SaveLevel(CurrentDailyPuzzleLevel.get()) && levelsSaved;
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
    if (!CurrentCommonLevel || CurrentCommonLevel->IsTutorial() || !_gameRepository) return;
    SaveLevel(CurrentCommonLevel.get());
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
    return RewardRules::GetRewardInfo(GameSettings, GameSave, Statistics);
}

void GameController::OnVideoWatched() {
    Reward reward = RewardRules::OnVideoWatched(GameSettings, GameSave, AnimationsOn());
    Save();
    Analytics::LogVideoAdEvent(reward.Amount);
    OnRewardCollected(reward);
}

void GameController::OnFortuneWheelReward(const Reward& reward) {
    RewardRules::OnFortuneWheelReward(reward, GameSave, Statistics, AnimationsOn());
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
    AlbumOperations::OpenAlbum(CurrentAlbum, std::move(album), OnAlbumChanged);
    OnScreenRequested(ScreenNames::Album);
}

bool GameController::TryUnlockCurrentAlbum() {
    switch (AlbumOperations::TryUnlockAlbum(CurrentAlbum.get(), GameSave)) {
        case AlbumUnlockStatus::Unlocked:
            Save();
            Analytics::OnUnlockAlbum(*CurrentAlbum);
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
    return AlbumOperations::GetRecentlyPlayedAlbums(Albums, count);
}

std::shared_ptr<Album> GameController::FindAlbum(const Album* album) const {
    if (album == nullptr) return nullptr;
    for (const auto& candidate : Albums) {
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
    return DailyPuzzleAvailable && DailyPuzzleAvailable();
}

void GameController::OnDestroy() {
    OnCoinsChanged.Clear();
}

}  // namespace pw
