#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/album.h"
#include "core/analytics.h"
#include "core/asset_bundle_helper.h"
#include "core/content_data.h"
#include "core/game_controller.h"
#include "core/game_settings.h"
#include "core/keyboard_letter.h"
#include "core/level.h"
#include "core/localization_controller.h"
#include "core/word.h"
#include "features/ads_controller.h"
#include "features/daily_puzzle_controller.h"
#include "features/fortune_wheel_controller.h"
#include "features/legal_controller.h"
#include "features/media_controller.h"
#include "features/rate_controller.h"
#include "features/session_controller.h"
#include "features/tutorial_controller.h"
#include "frame/graphic_requirement_validator.h"
#include "frame/loading_container.h"
#include "frame/popup_controller.h"
#include "frame/screen_controller.h"
#include "gameplay_ui/dedicated_keyboard.h"
#include "gameplay_ui/game_screen.h"
#include "gameplay_ui/level_completed_screen.h"
#include "gameplay_ui/tutorial_showcase_popup.h"
#include "gameplay_ui/ui_controller.h"
#include "gameplay_ui/word_board.h"
#include "persistence/game_repository.h"
#include "platform/engine/construction_scope.h"
#include "platform/engine/game_object.h"
#include "platform/services/localization.h"
#include "platform/services/paths.h"
#include "platform/services/preferences_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "support/controller_harness.h"
#include "support/fake_ads_sdk.h"
#include "support/fake_analytics_sdk.h"
#include "support/fake_audio.h"
#include "support/fake_haptics.h"
#include "support/fake_web.h"
#include "support/game_state.h"
#include "support/test_app.h"

namespace pw {

// The game's controllers and the gameplay screens in a headless app, the way
// the two scenes hold them: controllers first (until the game has loaded),
// then an interface with the screen and popup controllers, the effects
// controller, the game screen, the level-completed screen and the showcase
// popup. Two fixtures made one after the other over the same data folder are
// two launches of the game.
class GameScreenFixture {
public:
    struct Options {
        bool Render = false;
        bool Animations = true;
        bool Vfx = true;
        DateTime Start = DateTime(2026, 12, 23, 10, 0, 0);
        std::string Language = "en";
        // A player who has not played the lesson yet: the screens then open on it.
        bool NewPlayer = false;
    };

    GameScreenFixture(std::string dataDir, Options options)
        : _options(options), _app(TestApp::Options{options.Render, options.Start}) {
        Paths::SetPersistentDataPath(dataDir);
        Paths::SetAssetsPath(PW_TEST_ASSETS_DIR);
        PreferencesStore::ResetDefault();
        _package.LoadFrom(Paths::Combine(PW_TEST_ASSETS_DIR, "i18n"));
        _package.SetCurrentLanguageCode(options.Language);
        _web.AnswerAll(WebResponse{200, R"({"is_request_in_eea_or_unknown":false})", ""});
        _previousAnalyticsDebug = Analytics::DebugBuild();
        Analytics::SetDebugBuild(false);
        BuildControllers();
        BuildInterface();
    }

    ~GameScreenFixture() {
        AssetBundleHelper::WaitForPendingLoads(60.0);
        Analytics::SetDebugBuild(_previousAnalyticsDebug);
    }

    TestApp& App() { return _app; }
    GameController& Game() { return *GameController::Instance(); }
    GameScreen& Screen() { return *_screen; }
    LevelCompletedScreen& Completed() { return *_completed; }
    UIController& Effects() { return *UIController::Instance(); }
    ScreenController& Screens() { return *ScreenController::Instance(); }
    FakeAudio& Audio() { return _audio; }
    Localization& Package() { return _package; }

    // The album level with that number of the first album that is not the lesson.
    std::shared_ptr<Level> AlbumLevel(int number) {
        for (const auto& album : Game().Albums()) {
            if (album->Info.IsTutorialAlbum) continue;
            return album->Levels.at(static_cast<std::size_t>(number - 1));
        }
        return nullptr;
    }

    // Plays the level on the game screen. The game screen may already be the
    // current one (a new player starts on the lesson), where another showing is
    // a request the screen controller drops; it is then shown again directly,
    // as a navigation to it would.
    void Begin(const std::shared_ptr<Level>& level) {
        Game().PlayLevel(level);
        if (Screens().CurrentScreenId() != ScreenNames::Game) {
            Screens().Show(ScreenNames::Game, false, true, true);
        } else if (Screen().ShownLevel() != level) {
            Screen().Show(false, true);
        }
    }

    // Begin, and run until the screen has swiped in and its entrance and
    // start-of-level popups are over.
    void Play(const std::shared_ptr<Level>& level) {
        Begin(level);
        ASSERT_TRUE(_app.RunUntil([this] { return Settled(); }, 10.0));
    }

    // The game screen is in place, has finished rendering, and its board and
    // keyboard have appeared.
    bool Settled() {
        return Screen().FinishedRendering() && !Screen().IsTransitionRunning() &&
               !Screens().IsBusy() && !Screen().WordBoard->IsAppearing() &&
               !Screen().DedicatedKeyboard->IsAppearing();
    }

    // The one-time hint tips, as if each had been seen.
    void MarkHintTipsShown() {
        for (HintType type : {HintType::RevealLetter, HintType::RemoveLetter, HintType::RevealWord,
                              HintType::Shuffle}) {
            TutorialController::Instance()->SetHintTutorialAsShown(type);
        }
    }

    // Rubs across the photo, a little lower each time, until `done` holds.
    // `length` is the stroke's share of the photo's width.
    bool ScratchUntil(const std::function<bool()>& done, int strokes = 60, float length = 0.84f) {
        for (int i = 0; i < strokes && !done(); ++i) {
            std::optional<Rect> photo =
                _app.ScreenRectOf(std::string("GameScreen/Content/") + ScratchLayerPath);
            if (!photo) return false;
            // Rows spread over the photo without repeating.
            float row = std::fmod(0.5f + 0.618034f * static_cast<float>(i), 1.0f);
            float y = photo->y + photo->height * (0.08f + 0.84f * row);
            float x = photo->x + photo->width * (0.08f + (0.84f - length) * row);
            _app.DragAt({x, y}, {photo->width * length, 16.0f}, 12);
        }
        return done();
    }

    // Taps the tiles of the selected word's letters, by name, until it is full.
    void TypeSelectedWord() {
        Word* word = SelectedWord();
        ASSERT_NE(word, nullptr);
        for (int taps = 0; taps < 40 && word->IsSelected && word->GetCurrentLetterIndex() >= 0;
             ++taps) {
            char32_t letter = word->Value[static_cast<std::size_t>(word->GetCurrentLetterIndex())];
            std::string key = KeyPath(letter);
            ASSERT_FALSE(key.empty());
            ASSERT_TRUE(_app.Tap("GameScreen/Content/" + key)) << key;
        }
    }

    Word* SelectedWord() {
        auto& level = Game().CurrentLevel();
        return level ? level->GetSelectedWord() : nullptr;
    }

    // The keyboard tile object (under the game screen's content) showing a free
    // tile of `letter` in the selected word; tiles show the letters in index order.
    std::string KeyPath(char32_t letter) {
        Word* word = SelectedWord();
        if (word == nullptr) return {};
        for (const KeyboardLetter& tile : word->KeyboardLetters) {
            if (tile.HintUsed || tile.PutIndex >= 0 || tile.Value != letter) continue;
            return "KeyboardArea/Keyboard/Key" + std::to_string(tile.Index);
        }
        return {};
    }

    static constexpr const char* ScratchLayerPath =
        "PhotoArea/Scaled/ScratchArea/PhotoCard/ScratchLayer";

private:
    void BuildControllers() {
        _app.CreateScene("Loading");
        {
            ConstructionScope scope;
            ControllerHarness::BuildControllers(PW_TEST_ASSETS_DIR, _package);
        }
        _app.RunFrame();
        ASSERT_TRUE(AssetBundleHelper::WaitForPendingLoads(60.0));
        ASSERT_TRUE(
            _app.RunUntil([] { return GameController::Instance()->IsInitialized(); }, 10.0));
        // The lesson counts as the first album level completed.
        if (!_options.NewPlayer) SetCommonLevelsCompleted(*GameController::Instance(), 1);
    }

    void BuildInterface() {
        _app.CreateScene("Main");
        ConstructionScope scope;
        RectTransform& canvasRoot = RectTransform::Create("Canvas");
        canvasRoot.Owner().AddComponent<Canvas>();
        canvasRoot.Owner().AddComponent<CanvasScaler>();
        GameObject::Create("ScreenController", &canvasRoot.Owner())
            .AddComponent<ScreenController>();
        auto& popups = GameObject::Create("PopupController", &canvasRoot.Owner())
                           .AddComponent<PopupController>();
        popups.SetAnimationsOn(_options.Animations);
        UIController& effects = BuildUIController(canvasRoot.Owner());
        // A device that passes or fails the two requirement sets: too little memory
        // fails both, an older system only the particle effects.
        bool animations = _options.Animations;
        bool vfx = _options.Vfx;
        effects.Validator = std::make_unique<GraphicRequirementValidator>(
            GraphicRequirementValidator::DeviceQueries{
                [animations] { return animations ? 8192 : 512; },
                [] {
                    return GraphicRequirements::Resolution{1080, 1920};
                },
                [vfx] { return vfx ? 30 : 24; }});
        RectTransform& screens = RectTransform::Create("Screens", canvasRoot);
        screens.Stretch();
        _screen = &BuildGameScreen(screens.Owner());
        _completed = &BuildLevelCompletedScreen(screens.Owner());
        RectTransform& popupsRoot = RectTransform::Create("Popups", canvasRoot);
        popupsRoot.Stretch();
        Canvas& popupsCanvas = popupsRoot.Owner().AddComponent<Canvas>();
        popupsCanvas.OverrideSorting = true;
        popupsCanvas.SortingOrder = UIController::PopupsSortingOrder;
        BuildTutorialShowcasePopup(popupsRoot.Owner());
    }

public:
    // The screens start; the player has accepted the terms (scratching needs them).
    void Start() {
        _app.RunFrames(2);
        LegalController::Instance()->AcceptTerms();
    }

private:
    Options _options;
    FakeAudio _audio;
    FakeHaptics _haptics;
    FakeWeb _web;
    FakeAdsSdk _ads;
    FakeAnalyticsSdk _analytics;
    Localization _package;
    bool _previousAnalyticsDebug = true;
    TestApp _app;
    GameScreen* _screen = nullptr;
    LevelCompletedScreen* _completed = nullptr;
};

}  // namespace pw
