/*
 * Runs the game's controllers in a test scene, with small "Loading" and "Main" scenes in place of
 * the full ones, and plays levels through the calls that letter taps make. The constructor points
 * process-wide services at the given folders and the destructor clears them again. In between,
 * StartBoot registers and loads the scenes, FinishBoot waits for the game to initialize, and Boot
 * goes on until "Loading" is gone. The playing helpers go through Game(), so they need a booted
 * harness.
 */
#include "support/controller_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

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
#include "frame/loader.h"
#include "frame/loading_container.h"
#include "frame/popup_controller.h"
#include "frame/screen.h"
#include "frame/screen_controller.h"
#include "persistence/game_repository.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/paths.h"
#include "platform/services/preferences_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scenes/first_screen_rule.h"
#include "scenes/loading_scene.h"

namespace pw {

namespace {

constexpr double WorkerTimeoutSeconds = 60.0;
// Limits each waiting loop on its own: FinishBoot and Boot may both run up to 600 frames before
// their check fails.
constexpr int MaxBootFrames = 600;

// A full screen with nothing on it: enough for the screen controller to switch.
class EmptyScreen : public Screen {
public:
    // One class serves for all the screens, so BuildScreens overwrites this default after adding
    // the component.
    ScreenNames ScreenId = ScreenNames::MainMenu;
    ScreenNames Id() const override { return ScreenId; }
};

// Builds what the "Main" scene needs for switching screens: a canvas, the two interface
// controllers and an empty screen for each listed id. The first screen is still chosen by the
// game's own rule.
void BuildScreens() {
    RectTransform& canvas = RectTransform::Create("Canvas");
    canvas.Owner().AddComponent<Canvas>();
    GameObject& controllers = GameObject::Create("Interface");
    auto& screens = controllers.AddComponent<ScreenController>();
    screens.ChooseFirstScreen = FirstScreenRule::Apply;
    controllers.AddComponent<PopupController>();
    for (ScreenNames id : {ScreenNames::MainMenu, ScreenNames::Shop, ScreenNames::Game,
                           ScreenNames::Album, ScreenNames::LevelCompleted}) {
        RectTransform& rect = RectTransform::Create(ToString(id), canvas);
        rect.Stretch();
        auto& screen = rect.Owner().AddComponent<EmptyScreen>();
        screen.ScreenId = id;
        // With both animations off, a test has no show or hide animation to wait for.
        screen.ShowTransition.Animate = false;
        screen.HideTransition.Animate = false;
        screens.AddScreen(screen);
    }
}

}  // namespace

// The folders are set before the preferences are reset, so that a store opened from here on
// belongs to this harness's data folder.
ControllerHarness::ControllerHarness(std::string dataDir, std::string assetsDir, DateTime start,
                                     std::string language)
    : _dataDir(std::move(dataDir)),
      _assetsDir(std::move(assetsDir)),
      _language(std::move(language)) {
    Paths::SetPersistentDataPath(_dataDir);
    Paths::SetAssetsPath(_assetsDir);
    PreferencesStore::ResetDefault();
    _package.LoadFrom(Paths::Combine(_assetsDir, "i18n"));
    _package.SetCurrentLanguageCode(_language);
    // Every request gets this answer, so a boot needs no network and the consent lookup reads as
    // outside the EEA.
    _web.AnswerAll(WebResponse{200, R"({"is_request_in_eea_or_unknown":false})", ""});
    _previousAnalyticsDebug = Analytics::DebugBuild();
    Analytics::SetDebugBuild(false);
    _scene = std::make_unique<TestScene>(start);
}

// The scene goes while the paths and preferences are still in place, so whatever its objects do on
// destruction still finds them. Only then are the process-wide settings put back for the next
// test.
ControllerHarness::~ControllerHarness() {
    // No worker may outlive the world it reports to.
    AssetBundleHelper::WaitForPendingLoads(WorkerTimeoutSeconds);
    _scene.reset();
    Analytics::SetDebugBuild(_previousAnalyticsDebug);
    PreferencesStore::ResetDefault();
    Paths::SetAssetsPath("");
    Paths::SetPersistentDataPath("");
}

// Gives each controller its own child object under "Controllers". The game controller gets its
// repository, settings and content here, before any frame runs.
GameObject& ControllerHarness::BuildControllers(const std::string& assetsDir,
                                                pw::Localization& package) {
    GameObject& controllers = GameObject::Create("Controllers");
    controllers.AddComponent<LoadingContainer>();
    auto& localization =
        GameObject::Create("Localization", &controllers).AddComponent<LocalizationController>();
    localization.UsePackage(package);
    auto& game = GameObject::Create("Game", &controllers).AddComponent<GameController>();
    game.SetRepository(GameRepository::OverPreferences(LoadingScene::RepositoryServices()));
    game.SetSettings(GameSettings::Load(Paths::Combine(assetsDir, GameSettings::SettingsFilePath)));
    game.SetContent(ContentData::Load(Paths::Combine(assetsDir, ContentData::SettingsFilePath)));
    GameObject::Create("Media", &controllers).AddComponent<MediaController>();
    GameObject::Create("DailyPuzzle", &controllers).AddComponent<DailyPuzzleController>();
    GameObject::Create("FortuneWheel", &controllers).AddComponent<FortuneWheelController>();
    GameObject::Create("Tutorial", &controllers).AddComponent<TutorialController>();
    GameObject::Create("Session", &controllers).AddComponent<SessionController>();
    GameObject::Create("Rate", &controllers).AddComponent<RateController>();
    GameObject::Create("Legal", &controllers).AddComponent<LegalController>();
    auto& ads = GameObject::Create("Ads", &controllers).AddComponent<AdsController>();
    ads.AndroidAdMobAppId = "app-test";
    ads.AndroidBannerAdUnitId = "banner-test";
    ads.AndroidInterstitialAdUnitId = "interstitial-test";
    ads.AndroidRewardedVideoAdUnitId = "rewarded-test";
    return controllers;
}

// Stops as soon as the game is initialized; it does not wait for "Main" or for the loading view to
// go, as Boot does.
void ControllerHarness::BootControllers() {
    StartBoot();
    FinishBoot();
}

void ControllerHarness::StartBoot() {
    // Both builders capture this harness, so they may run only while it is alive. WithScreens is
    // read when "Main" is built, not here, so it has to be set before that.
    SceneManager::Register("Loading", [this] {
        GameObject::Create("Loader").AddComponent<Loader>();
        BuildControllers(_assetsDir, _package);
    });
    // Without screens unless asked: the controllers must run without any.
    SceneManager::Register("Main", [this] {
        GameObject::Create("MainRoot");
        if (WithScreens) BuildScreens();
    });
    ASSERT_NE(SceneManager::LoadScene("Loading"), nullptr);

    _scene->RunFrame();  // controllers start; the photo bundle opens on a worker
}

void ControllerHarness::FinishBoot() {
    // Waiting in real time first keeps a slow worker from using up the frame limit below.
    ASSERT_TRUE(AssetBundleHelper::WaitForPendingLoads(WorkerTimeoutSeconds));
    for (int i = 0; i < MaxBootFrames && !Game().IsInitialized(); ++i)
        _scene->RunFrame();
    ASSERT_TRUE(Game().IsInitialized());
}

void ControllerHarness::Boot() {
    BootControllers();
    for (int i = 0; i < MaxBootFrames && !SceneManager::IsLoaded("Main"); ++i)
        _scene->RunFrame();
    ASSERT_TRUE(SceneManager::IsLoaded("Main"));
    Loader::TryReport();  // what the first screen does when it renders
    Loader* loader = Loader::Instance();
    // The loader decides when the loading view may go, so frames run until it reports that it is
    // finished; one more frame follows before "Loading" is checked.
    while (!loader->IsFinished())
        _scene->RunFrame();
    _scene->RunFrame();
    ASSERT_FALSE(SceneManager::IsLoaded("Loading"));
}

// Throws when there is no controller, so a helper called before the boot fails with a message
// instead of using a null pointer.
GameController& ControllerHarness::Game() const {
    GameController* game = GameController::Instance();
    if (game == nullptr) throw std::runtime_error("no game controller");
    return *game;
}

// Records the player's answers first and initializes the ads last, so the consent is already set
// when they start. Needs the controllers to be running.
void ControllerHarness::AcceptTerms() {
    LegalController* legal = LegalController::Instance();
    legal->AcceptTerms();
    legal->MarkAskedAboutConsent();
    legal->SetUserConsent(true);
    AdsController::Instance()->Initialize();
}

// Empty when no screen controller exists, as in a boot without WithScreens.
std::optional<ScreenNames> ControllerHarness::CurrentScreen() const {
    if (!ScreenController::Exists()) return std::nullopt;
    return ScreenController::Instance()->CurrentScreenId();
}

int ControllerHarness::SoundsPlayed(const std::string& itemName) const {
    return static_cast<int>(
        std::count(_audio.PlayedSounds.begin(), _audio.PlayedSounds.end(), itemName));
}

void ControllerHarness::Pause() {
    Engine::Pause(true);
}

void ControllerHarness::Resume() {
    Engine::Pause(false);
}

// Null without a current level or a selected word. The word belongs to the level, so the pointer
// must not be kept beyond it.
Word* ControllerHarness::SelectedWord() const {
    auto& level = Game().CurrentLevel();
    return level ? level->GetSelectedWord() : nullptr;
}

// A tile is free when no hint has used it and it lies on no place of the board (PutIndex below 0).
// The first match wins, so for a doubled letter the second copy is found once the first is placed.
KeyboardLetter* ControllerHarness::FreeTile(char32_t letter) const {
    Word* word = SelectedWord();
    if (word == nullptr) return nullptr;
    for (KeyboardLetter& tile : word->KeyboardLetters) {
        if (!tile.HintUsed && tile.PutIndex < 0 && tile.Value == letter) return &tile;
    }
    return nullptr;
}

void ControllerHarness::TypeSelectedWord() {
    Word* word = SelectedWord();
    ASSERT_NE(word, nullptr);
    // Each tap changes the word's state, so the open place is read again every round. The loop
    // ends when no place is open or the word is no longer selected.
    while (word->IsSelected && word->GetCurrentLetterIndex() >= 0) {
        int position = word->GetCurrentLetterIndex();
        KeyboardLetter* tile = FreeTile(word->Value[static_cast<std::size_t>(position)]);
        ASSERT_NE(tile, nullptr) << "no tile for a letter of the word";
        Game().OnKeyboardLetterClick(*tile);
    }
}

// Fills the selected word with at least one wrong letter and returns whether it ended up unsolved.
// For "CAT" with tiles A, C, T, the first place takes A because it is not C; then the first free
// tiles follow, giving "ACT".
bool ControllerHarness::TypeWrongSelectedWord() {
    Word* word = SelectedWord();
    if (word == nullptr) return false;
    bool wrong = false;
    while (word->GetCurrentLetterIndex() >= 0) {
        int position = word->GetCurrentLetterIndex();
        char32_t needed = word->Value[static_cast<std::size_t>(position)];
        KeyboardLetter* pick = nullptr;
        for (KeyboardLetter& tile : word->KeyboardLetters) {
            if (tile.HintUsed || tile.PutIndex >= 0) continue;
            // One wrong letter is enough; after it, anything that is left.
            if (wrong || tile.Value != needed) {
                pick = &tile;
                break;
            }
        }
        // Reached when every free tile is the needed letter, as for "AA" with tiles A and A, or
        // when no tile is left.
        if (pick == nullptr) return false;
        if (pick->Value != needed) wrong = true;
        Game().OnKeyboardLetterClick(*pick);
    }
    return wrong && !word->IsSolved();
}

void ControllerHarness::SolveCurrentLevelByTaps() {
    // Holding the level keeps its words alive even if the last tap replaces the current level, and
    // lets the loop notice that change.
    std::shared_ptr<Level> level = Game().CurrentLevel();
    ASSERT_NE(level, nullptr);
    // Allows one round more than there are words, so a word that stays selected cannot keep the
    // loop going for ever.
    for (std::size_t guard = 0; guard <= level->Words.size(); ++guard) {
        if (level->GetSelectedWord() == nullptr) break;
        TypeSelectedWord();
        if (Game().CurrentLevel() != level) break;  // completed
    }
}

// Taps a place of the board, whether or not a tile lies there: for an empty place the game gets a
// null tile.
void ControllerHarness::TapBoard(Word& word, int position) {
    KeyboardLetter* tile = nullptr;
    for (KeyboardLetter& t : word.KeyboardLetters) {
        if (t.PutIndex == position) tile = &t;
    }
    Game().OnBoardLetterClicked(word, tile);
}

}  // namespace pw
