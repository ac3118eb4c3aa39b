#include "core/game_controller.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "core/album.h"
#include "core/album_operations.h"
#include "core/analytics.h"
#include "core/asset_bundle_helper.h"
#include "core/hint_context.h"
#include "core/hint_processor.h"
#include "core/i_image_bundle.h"
#include "core/keyboard_letter.h"
#include "core/level.h"
#include "core/localization_controller.h"
#include "core/reward_rules.h"
#include "core/word.h"
#include "features/ads_controller.h"
#include "features/daily_puzzle_controller.h"
#include "features/media_controller.h"
#include "features/tutorial_controller.h"
#include "frame/popup_controller.h"
#include "frame/screen_controller.h"
#include "gameplay_ui/dedicated_keyboard.h"
#include "gameplay_ui/game_screen.h"
#include "gameplay_ui/scratch_card_manager.h"
#include "gameplay_ui/tutorial_control.h"
#include "gameplay_ui/ui_controller.h"
#include "gameplay_ui/word_board.h"
#include "menus/main_menu_screen.h"
#include "persistence/game_repository.h"
#include "persistence/level_save.h"
#include "persistence/preferences_game_storage.h"
#include "platform/engine/clock.h"
#include "platform/render/input_events.h"
#include "platform/services/common_logger.h"

namespace pw {

namespace {

#ifdef NDEBUG
bool gDebugBuild = false;
#else
bool gDebugBuild = true;
#endif

// The singleton when it is there; the controller runs without any of them.
template <class T>
T* Live() {
    return T::Exists() ? T::Instance() : nullptr;
}

void PlaySound(Sfx sfx) {
    if (auto* media = Live<MediaController>()) media->PlaySound(sfx);
}

void Vibrate(VibrationTypes type) {
    if (auto* media = Live<MediaController>()) media->Vibrate(type);
}

void ShowScreen(ScreenNames screen) {
    if (auto* screens = Live<ScreenController>()) screens->Show(screen, false, true, true);
}

// Asked from the screen controller each time: the screens are built after the
// controllers and may be rebuilt.
GameScreen* FindGameScreen() {
    auto* screens = Live<ScreenController>();
    return screens != nullptr ? screens->GetScreen<GameScreen>() : nullptr;
}

WordBoard* FindWordBoard() {
    GameScreen* screen = FindGameScreen();
    return screen != nullptr ? screen->WordBoard.Get() : nullptr;
}

DedicatedKeyboard* FindKeyboard() {
    GameScreen* screen = FindGameScreen();
    return screen != nullptr ? screen->DedicatedKeyboard.Get() : nullptr;
}

}  // namespace

GameController::GameController()
    : _gameRepository(std::make_unique<GameRepository>(std::make_unique<PreferencesGameStorage>())),
      _hintProcessor(std::make_unique<HintProcessor>()) {}

GameController::~GameController() = default;

bool GameController::DebugBuild() {
    return gDebugBuild;
}

void GameController::SetDebugBuild(bool debugBuild) {
    gDebugBuild = debugBuild;
}

// ---- Start-up ---------------------------------------------------------------

void GameController::Start() {
    if (auto* ads = Live<AdsController>()) {
        _videoRewardedToken = ads->OnVideoAdRewarded += [this] { OnVideoWatched(); };
    }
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
        ShowMainMenu();
        return;
    }
    CurrentLevel = level;
    if (level->IsDailyPuzzle) {
        if (auto* daily = Live<DailyPuzzleController>()) daily->OnPlayDailyPuzzle(*level);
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
        std::unique_ptr<LevelSave> save = _gameRepository->GetLevelSave(level.get());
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
    if (auto* tutorial = Live<TutorialController>()) tutorial->OnPlayLevel(level);
    ShowScreen(ScreenNames::Game);
    ReevaluateScratching();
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
    } else {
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

    PlaySound(Sfx::EnterLetter);
    keyboardLetter.PutIndex = position;
    UpdateLetters();
    if (!CheckWord(*word, std::nullopt)) {
        if (auto* ui = Live<UIController>()) {
            ui->AnimateFilledLetter(word->Index, position);
            ui->AnimateKeyboardPlacedLetter(keyboardLetter.Index);
        }
    }
    if (level->IsTutorial()) {
        if (auto* tutorial = Live<TutorialController>()) tutorial->OnLetterPlaced();
    }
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
            PlaySound(Sfx::RemoveLetter);
            returned = keyboardLetter;
            changed = true;
        }
    } else {
        PlaySound(Sfx::CommonTap);
        for (Word& other : CurrentLevel->Words) {
            if (!other.IsSelected) continue;
            other.IsSelected = false;
            other.ResetPutLetters();
        }
        word.IsSelected = true;
        changed = true;
    }
    if (!changed) return;

    UpdateHints();
    UpdateLetters();
    if (CurrentLevel->IsTutorial() || IsSelectWordTipShowing()) {
        if (auto* tutorial = Live<TutorialController>()) tutorial->OnBoardLetterClicked();
    }
    if (returned != nullptr) {
        if (auto* ui = Live<UIController>()) ui->AnimateKeyboardReturnedLetter(returned->Index);
    }
}

bool GameController::CheckWord(Word& word, std::optional<HintType> usedHint) {
    if (word.IsSolved()) {
        std::shared_ptr<Level> level = CurrentLevel;
        auto* ui = Live<UIController>();
        if (ui != nullptr && level && !level->IsTutorial()) ui->ShowPraise();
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
        UpdateHints();
        UpdateLetters();
        if (ui != nullptr) ui->AnimateSolvedWord(word, usedHint);
        Vibrate(VibrationTypes::WordSolved);
        if (usedHint != HintType::RevealWord) PlaySound(Sfx::GoodWord);
        if (level && !unsolvedLeft) CompleteLevel();
        return true;
    }
    if (!word.CanPutLetters()) {
        // The tiles stay where they are until the player sends some back.
        PlaySound(Sfx::WrongWord);
        Vibrate(VibrationTypes::WrongWord);
        if (auto* ui = Live<UIController>()) ui->AnimateWrongWord(word);
        auto* tutorial = Live<TutorialController>();
        if (tutorial != nullptr && CurrentLevel) tutorial->OnWrongWord(*CurrentLevel);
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
        ShowShop();
        return;
    }
    if (result.Status != HintUseStatus::Used) return;
    Save();  // paid for: on disk before it shows

    OnHintUsed(hintType);
    Analytics::OnHintUsed(*level, hintType, result.CoinsWasted);
    UpdateLetters();

    // The hint acted on the selected word, which is still selected until judged.
    Word* word = level->GetSelectedWord();
    auto* ui = Live<UIController>();
    std::optional<Vector2> position;
    switch (hintType) {
        case HintType::RevealWord:
            if (word != nullptr) {
                CheckWord(*word, HintType::RevealWord);
                if (WordBoard* board = FindWordBoard()) position = board->GetWordPosition(*word);
            }
            Vibrate(VibrationTypes::RevealWordHint);
            break;
        case HintType::RemoveLetter:
            if (ui != nullptr) ui->AnimateKeyboardRemovedLetter(result.KeyboardLetterIndex);
            Vibrate(VibrationTypes::RemoveLetterHint);
            if (DedicatedKeyboard* keyboard = FindKeyboard())
                position = keyboard->GetLetterPosition(result.KeyboardLetterIndex);
            break;
        case HintType::RevealLetter:
            if (word == nullptr) break;
            if (!CheckWord(*word, HintType::RevealLetter) && ui != nullptr)
                ui->AnimateKeyboardPlacedLetter(result.KeyboardLetterIndex);
            Vibrate(VibrationTypes::RevealLetterHint);
            if (ui != nullptr) ui->AnimateRevealedLetter(word->Index, result.PutLetterIndex);
            if (WordBoard* board = FindWordBoard())
                position = board->GetLetterPosition(word->Index, result.PutLetterIndex);
            break;
        case HintType::Shuffle:
            break;
    }
    if (ui != nullptr && position) ui->ShowHintVfx(hintType, *position);
}

void GameController::OnRefillProgress() {
    if (!CurrentLevel || _levelJustCompleted || !CurrentLevel->Progress) return;
    LevelSave& progress = *CurrentLevel->Progress;
    if (!(progress.ScratchMinFill > 0.0f)) return;  // nothing left to uncover
    int price = GameSettings.RefillPrice;
    if (GameSave.Coins < price) {
        ShowShop();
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
    if (auto* ui = Live<UIController>()) ui->OnRefilled();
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
    if (auto* screens = Live<ScreenController>()) screens->BlockCurrentScreen();
    OnLevelCompleted();
    if (auto* tutorial = Live<TutorialController>()) tutorial->OnCompleteLevel(*level);

    // The tutorial flow finishes its own level once the stars are explained.
    if (!level->IsTutorial()) FinishLevel();
}

void GameController::BookDailyLevel(Level& level) {
    level.IsDailyPuzzleCompleted = true;
    if (auto* daily = Live<DailyPuzzleController>()) daily->OnLevelCompleted(level);
    Statistics.LevelsCompleted += 1;
    Statistics.DailyPuzzlesCompleted += 1;
    ReevaluateScratching();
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
    ReevaluateScratching();

    std::shared_ptr<Level> next = level.Album != nullptr ? level.Album->NextLevel() : nullptr;
    CurrentLevel = next;
    CurrentCommonLevel = next;
    CompletedLevelInfo->NextLevel = next;
}

void GameController::FinishLevel() {
    float delay = GameSettings.LevelCompletedScreenDelay;
    auto* ui = Live<UIController>();
    if (ui != nullptr && CompletedLevelInfo && CompletedLevelInfo->EarnedCoins > 0 &&
        ui->AnimationsOn()) {
        // The stars fly to the balance instead: start after 1 s, 0.5 s apart, 0.6 s each.
        int from = CompletedLevelInfo->OriginalBalance;
        Sequence stars =
            ui->AnimateStars(from, from + CompletedLevelInfo->EarnedCoins, 1.0f, 0.5f, 0.6f);
        delay = stars.Duration() + 0.2f;
    }
    Invoke([this] { ShowLevelCompletedScreen(); }, delay);
}

void GameController::ShowLevelCompletedScreen() {
    if (CompletedLevelInfo && CompletedLevelInfo->CompletedLevel &&
        CompletedLevelInfo->CompletedLevel->IsTutorial()) {
        if (TutorialControl* overlay = FindTutorialControl()) overlay->RenderCurrentStage();
    }
    ShowScreen(ScreenNames::LevelCompleted);
    PlaySound(Sfx::LevelCompleted);
    OnLevelFinished();
}

void GameController::OnNextLevel() {
    if (CurrentLevel && CompletedLevelInfo) {
        auto* ads = Live<AdsController>();
        if (ads != nullptr &&
            Statistics.CommonLevelsCompleted >= GameSettings.MinSolvedLevelsToShowInterstitials &&
            ads->CanShowInterstitial()) {
            ads->ShowInterstitialAd(nullptr);  // play does not wait for it
        }
        std::shared_ptr<Level> completed = CompletedLevelInfo->CompletedLevel;
        auto* tutorial = Live<TutorialController>();
        if (tutorial != nullptr && completed) tutorial->OnNextLevel(*completed);
        if (completed && !completed->IsDailyPuzzle && completed->Album != nullptr &&
            !completed->Album->Completed()) {
            PlayLevel(CompletedLevelInfo->NextLevel ? CompletedLevelInfo->NextLevel
                                                    : CurrentCommonLevel);
            return;
        }
    }
    ShowMainMenu();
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
    Analytics::Flush();
}

bool GameController::Save() {
    // Before the load has run, the fields hold defaults, not the player's state:
    // writing them would wipe the stored coins and progress.
    if (!Initialized) return true;
    _gameRepository->SetGameSave(&GameSave);
    _gameRepository->SaveStatistics(&Statistics);
    _gameRepository->SaveAlbums();
    bool levelsSaved = true;
    if (CurrentCommonLevel && !CurrentCommonLevel->IsTutorial())
        levelsSaved = SaveLevel(CurrentCommonLevel.get());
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
    if (!CurrentCommonLevel || CurrentCommonLevel->IsTutorial()) return;
    SaveLevel(CurrentCommonLevel.get());
}

bool GameController::SaveLevel(Level* level) {
    // A failed level write keeps the earlier files whole; the rest of the save goes on.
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
    if (auto* popups = Live<PopupController>())
        popups->Show(PopupNames::CollectReward, PopupData{reward});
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
    if (auto* screens = Live<ScreenController>()) {
        if (auto* menu = screens->GetScreen<MainMenuScreen>()) menu->UpdateFortuneWheel();
    }
    if (auto* popups = Live<PopupController>())
        popups->Show(PopupNames::CollectReward, PopupData{reward});
}

// ---- Albums -----------------------------------------------------------------

void GameController::OpenAlbum(std::shared_ptr<Album> album) {
    AlbumOperations::OpenAlbum(CurrentAlbum, std::move(album), OnAlbumChanged);
    ShowScreen(ScreenNames::Album);
}

bool GameController::TryUnlockCurrentAlbum() {
    switch (AlbumOperations::TryUnlockAlbum(CurrentAlbum.get(), GameSave)) {
        case AlbumUnlockStatus::Unlocked:
            Save();
            Analytics::OnUnlockAlbum(*CurrentAlbum);
            return true;
        case AlbumUnlockStatus::NotEnoughCoins:
            ShowShop();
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

// ---- Views and feature controllers ------------------------------------------

bool GameController::AnimationsOn() const {
    // Without the effects nothing animates, so coins are credited with their event.
    auto* ui = Live<UIController>();
    return ui != nullptr && ui->AnimationsOn();
}

TutorialControl* GameController::FindTutorialControl() const {
    GameScreen* screen = FindGameScreen();
    return screen != nullptr ? screen->TutorialControl.Get() : nullptr;
}

bool GameController::IsSelectWordTipShowing() const {
    TutorialControl* overlay = FindTutorialControl();
    return overlay != nullptr && overlay->ShowingSelectWordTutorial;
}

bool GameController::IsDailyPuzzleAvailable() const {
    // Without the daily puzzle controller there is no one to allow it.
    auto* daily = Live<DailyPuzzleController>();
    return daily != nullptr && daily->GetAvailability() == Availability::Available;
}

void GameController::ShowShop() {
    ShowScreen(ScreenNames::Shop);
}

void GameController::ShowMainMenu() {
    ShowScreen(ScreenNames::MainMenu);
}

void GameController::UpdateLetters() {
    if (GameScreen* screen = FindGameScreen()) screen->UpdateLetters(false);
}

void GameController::UpdateHints() {
    if (GameScreen* screen = FindGameScreen()) screen->UpdateHints();
}

void GameController::ReevaluateScratching() {
    ScratchCardManager::UpdateAllEnabled();
}

void GameController::OnDestroy() {
    if (auto* ads = Live<AdsController>()) ads->OnVideoAdRewarded -= _videoRewardedToken;
    OnCoinsChanged.Clear();
}

}  // namespace pw
