#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/album.h"
#include "core/asset_bundle_helper.h"
#include "core/content_data.h"
#include "core/game_controller.h"
#include "core/game_save.h"
#include "core/game_settings.h"
#include "core/statistics.h"
#include "features/daily_puzzle_repository.h"
#include "features/fortune_wheel_repository.h"
#include "features/legal_repository.h"
#include "features/tutorial_repository.h"
#include "frame/loader.h"
#include "frame/popup_controller.h"
#include "frame/screen_controller.h"
#include "persistence/game_repository.h"
#include "persistence/preferences_game_storage.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/device.h"
#include "platform/services/localization.h"
#include "platform/services/paths.h"
#include "platform/services/preferences_store.h"
#include "platform/ui/screen_metrics.h"
#include "scenes/loading_scene.h"
#include "scenes/main_scene.h"
#include "scenes/scene_registry.h"
#include "support/fake_audio.h"
#include "support/fake_haptics.h"
#include "support/fake_web.h"
#include "support/temp_dir.h"
#include "support/test_app.h"

namespace pw {

// What a returning player has done, written to the data folder before a boot.
struct PlayerSeed {
    struct AlbumProgress {
        std::string Id;
        int LevelsCompleted = 0;
        bool Unlocked = false;
        std::optional<DateTime> LastPlayedAt;
    };

    int CommonLevelsCompleted = 1;
    int Coins = 200;
    std::vector<AlbumProgress> Albums;
    bool TermsAccepted = true;
    bool AlbumsTipShown = true;
    std::optional<DateTime> WheelCollectedAt;
    std::optional<DateTime> DailyCompletedAt;
};

// The game's real scenes, booted headless from the real assets over a fresh
// data folder on the fake clock, with recording audio and haptics and no
// network. Two boots over the same world are two launches of the game.
//
//     SceneTestWorld world;
//     world.Seed(PlayerSeed{...});
//     world.Boot();
//     world.App().Tap("Canvas/Screens/MainMenu/...");
class SceneTestWorld {
public:
    static constexpr double WorkerTimeoutSeconds = 60.0;
    static constexpr double BootSeconds = 30.0;

    explicit SceneTestWorld(bool render = false, DateTime start = DateTime(2026, 12, 23, 10, 0, 0))
        : _render(render), _start(start) {
        Paths::SetPersistentDataPath(_data.Path());
        Paths::SetAssetsPath(PW_TEST_ASSETS_DIR);
        PreferencesStore::ResetDefault();
        Localization::Default().SetCurrentLanguageCode("en");
        // The app tells the device layer the screen it draws on; so does the test.
        Device::SetScreenSize(Device::Size{1080, 1920});
        RegisterAllScenes();
    }

    ~SceneTestWorld() {
        Shutdown();
        RegisterAllScenes();
        Device::SetScreenSize(std::nullopt);
        PreferencesStore::ResetDefault();
        Paths::SetAssetsPath("");
        Paths::SetPersistentDataPath("");
    }

    SceneTestWorld(const SceneTestWorld&) = delete;
    SceneTestWorld& operator=(const SceneTestWorld&) = delete;

    // Renders into an output of this size (pixels) from the next boot on.
    void SetOutputSize(int width, int height) { _output = std::make_pair(width, height); }

    // Writes a returning player's progress, as earlier launches would have.
    void Seed(const PlayerSeed& seed) {
        auto storage = [] { return std::make_unique<PreferencesGameStorage>(); };
        GameRepository repository(storage(), LoadingScene::RepositoryServices());
        repository.LoadContent(ContentData::LoadDefault());
        Statistics statistics;
        statistics.CommonLevelsCompleted = seed.CommonLevelsCompleted;
        statistics.LevelsCompleted = seed.CommonLevelsCompleted;
        repository.SaveStatistics(&statistics);
        GameSave save(0, seed.Coins, 3, 3, 3);
        repository.SetGameSave(&save);
        for (const PlayerSeed::AlbumProgress& progress : seed.Albums) {
            for (const auto& album : repository.GetAlbums()) {
                if (album->Id() != progress.Id) continue;
                album->Progress.LevelsCompleted = progress.LevelsCompleted;
                album->Progress.Unlocked = progress.Unlocked;
                album->Progress.LastPlayedAt = progress.LastPlayedAt;
                repository.SaveAlbumProgress(album.get());
            }
        }
        if (seed.TermsAccepted) {
            LegalRepository legal(storage());
            legal.AcceptTerms();
            legal.MarkAskedAboutConsent();
        }
        if (seed.AlbumsTipShown) TutorialRepository(storage()).SetAlbumsTipShown();
        if (seed.WheelCollectedAt) {
            FortuneWheelRepository(storage()).SetFortuneWheelInfo({seed.WheelCollectedAt});
        }
        if (seed.DailyCompletedAt) {
            DailyPuzzleRepository(storage()).SetDailyPuzzleInfo(
                {seed.DailyCompletedAt, seed.DailyCompletedAt});
        }
        repository.CommitChanges();
        PreferencesStore::ResetDefault();
    }

    // Runs right after "Main" is built, before anything in it wakes up.
    void AfterMainBuilt(std::function<void()> hook) {
        SceneManager::Register(MainScene::Name, [hook] {
            MainScene::Build();
            hook();
        });
    }

    // Starts the game and runs until "Loading" is gone and a screen is current.
    void Boot() {
        StartBoot();
        FinishBoot();
    }

    // Builds "Loading" and runs its first frame (the photos open on a worker).
    void StartBoot() {
        Shutdown();
        // A new process reads the preferences from disk.
        PreferencesStore::ResetDefault();
        TestApp::Options options{.Render = _render, .Start = _start};
        if (_output) {
            options.Width = _output->first;
            options.Height = _output->second;
        }
        _app = std::make_unique<TestApp>(options);
        // The app tells the device layer the screen it lays out on; so does the test.
        Device::SetScreenSize(Device::Size{static_cast<int>(ScreenMetrics::Width()),
                                           static_cast<int>(ScreenMetrics::Height())});
        ASSERT_TRUE(_app->LoadScene("Loading"));
        _app->RunFrame();
    }

    void FinishBoot() {
        ASSERT_TRUE(AssetBundleHelper::WaitForPendingLoads(WorkerTimeoutSeconds));
        bool booted = _app->RunUntil(
            [] {
                return SceneManager::IsLoaded("Main") && !SceneManager::IsLoaded("Loading") &&
                       ScreenController::Exists() &&
                       ScreenController::Instance()->CurrentScreen() != nullptr;
            },
            BootSeconds);
        ASSERT_TRUE(booted) << "the game did not get past its loading view";
    }

    // The app goes to the background and is closed, as a phone does it.
    void Quit() {
        if (!_app) return;
        Engine::Pause(true);
        Engine::Quit();
        Shutdown();
    }

    TestApp& App() { return *_app; }
    GameController& Game() const { return *GameController::Instance(); }
    ScreenController& Screens() const { return *ScreenController::Instance(); }
    PopupController& Popups() const { return *PopupController::Instance(); }
    std::optional<ScreenNames> CurrentScreen() const {
        return ScreenController::Exists() ? ScreenController::Instance()->CurrentScreenId()
                                          : std::nullopt;
    }
    std::shared_ptr<Album> FindAlbum(const std::string& id) const {
        for (const auto& album : Game().Albums()) {
            if (album->Id() == id) return album;
        }
        return nullptr;
    }
    FakeAudio& Audio() { return _audio; }
    FakeWeb& Web() { return _web; }
    const std::string& DataDir() const { return _data.Path(); }

    // Frames until `condition` holds, for work that happens on other threads
    // (the ad network): bounded by real time, not by frame time.
    bool RunUntilDone(const std::function<bool()>& condition, double realSeconds = 30.0) {
        auto started = std::chrono::steady_clock::now();
        while (!condition()) {
            double elapsed =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            if (elapsed > realSeconds) return false;
            _app->RunFrame();
        }
        return true;
    }

    // Frames until the screen controller has finished its transition.
    bool Settle(double maxSeconds = 3.0) {
        return _app->RunUntil(
            [] { return !ScreenController::Exists() || !ScreenController::Instance()->IsBusy(); },
            maxSeconds);
    }

private:
    void Shutdown() {
        if (!_app) return;
        // No worker may outlive the world it reports to.
        AssetBundleHelper::WaitForPendingLoads(WorkerTimeoutSeconds);
        _app.reset();
    }

    bool _render;
    DateTime _start;
    std::optional<std::pair<int, int>> _output;
    TempDir _data;
    FakeAudio _audio;
    FakeHaptics _haptics;
    FakeWeb _web;
    std::unique_ptr<TestApp> _app;
};

}  // namespace pw
