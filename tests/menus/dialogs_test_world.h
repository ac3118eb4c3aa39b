#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/analytics.h"
#include "core/game_controller.h"
#include "core/game_settings.h"
#include "core/localization_controller.h"
#include "features/ads_controller.h"
#include "features/fortune_wheel_controller.h"
#include "features/legal_controller.h"
#include "features/media_controller.h"
#include "features/rate_controller.h"
#include "features/session_controller.h"
#include "features/tutorial_controller.h"
#include "frame/popup_controller.h"
#include "frame/screen.h"
#include "frame/screen_controller.h"
#include "gameplay_ui/ui_controller.h"
#include "menus/message_popups.h"
#include "menus/shop_screen.h"
#include "platform/engine/construction_scope.h"
#include "platform/engine/game_object.h"
#include "platform/services/localization.h"
#include "platform/services/paths.h"
#include "platform/services/preferences_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "support/fake_ads_sdk.h"
#include "support/fake_analytics_sdk.h"
#include "support/fake_audio.h"
#include "support/fake_browser.h"
#include "support/fake_haptics.h"
#include "support/fake_web.h"
#include "support/game_state.h"
#include "support/temp_dir.h"
#include "support/test_app.h"

namespace pw::testing {

// The screen the shop returns to when nothing came before it.
class HomeStandIn : public Screen {
public:
    ScreenNames Id() const override { return ScreenNames::MainMenu; }
};

// The menus' dialogs and the shop over the real feature controllers, on the
// fake clock, from the real assets, with a fresh data folder and recording
// audio, haptics, browser, ads and analytics. The game controller holds the
// settings and a returning player's economy but never runs its start-up, so
// no photos or levels are loaded.
//
//     DialogsWorld world;
//     world.Popups().Show(PopupNames::Settings);
//     world.App->Tap(world.SettingsPath("Close"));
class DialogsWorld {
public:
    struct Options {
        bool Render = false;
        bool Haptics = true;
        bool Effects = false;  // the feedback controller, for flying coins
        bool AnimationsOn = true;
        int Coins = 500;
        std::string Language = "en";
        // Another launch's data folder; empty: a fresh one.
        std::string DataDir = {};
        // Runs on the shop before it wakes, as a scene author sets it up.
        std::function<void(ShopScreen&)> ConfigureShop = {};
    };

    static constexpr const char* PopupsPath = "PopupCanvas/Popups/";

    DialogsWorld() : DialogsWorld(Options{}) {}
    explicit DialogsWorld(Options options) : HapticsDevice(options.Haptics), _options(options) {
        Paths::SetPersistentDataPath(options.DataDir.empty() ? Data.Path() : options.DataDir);
        Paths::SetAssetsPath(PW_TEST_ASSETS_DIR);
        PreferencesStore::ResetDefault();
        Localization::Default().SetCurrentLanguageCode(options.Language);
        Web.AnswerAll(WebResponse{200, R"({"is_request_in_eea_or_unknown":true})", ""});
        _analyticsDebug = Analytics::DebugBuild();
        Analytics::SetDebugBuild(false);
        App = std::make_unique<TestApp>(TestApp::Options{.Render = options.Render});
        App->CreateScene();
        BuildControllers();
        BuildInterface();
        // After it woke (and judged the device), before anything starts and copies it.
        if (Effects != nullptr) Effects->SetAnimations(options.AnimationsOn);
        App->RunFrame();
    }

    ~DialogsWorld() {
        App.reset();
        Analytics::SetDebugBuild(_analyticsDebug);
        PreferencesStore::ResetDefault();
        Localization::Default().SetCurrentLanguageCode("en");
        Paths::SetAssetsPath("");
        Paths::SetPersistentDataPath("");
    }

    DialogsWorld(const DialogsWorld&) = delete;
    DialogsWorld& operator=(const DialogsWorld&) = delete;

    PopupController& Popups() const { return *PopupController::Instance(); }
    ScreenController& Screens() const { return *ScreenController::Instance(); }
    template <class T>
    T& Popup() const {
        T* popup = Popups().GetPopup<T>();
        if (popup == nullptr) throw std::runtime_error("popup not built");
        return *popup;
    }
    // The path of a control of an open popup, e.g. Path("SettingsPopup", "Close").
    static std::string Path(const std::string& popup, const std::string& control) {
        return std::string(PopupsPath) + popup + "/Container/" + control;
    }

    // Opens the popup and runs its opening animation to the end.
    void Open(PopupNames id, std::optional<PopupData> data = std::nullopt) {
        Popups().Show(id, std::move(data));
        App->RunFor(0.4);
    }

    // Sounds played so far by item name.
    int SoundsPlayed(const std::string& name) const {
        return static_cast<int>(
            std::count(Audio.PlayedSounds.begin(), Audio.PlayedSounds.end(), name));
    }

    // Declared before the app: the world's teardown still reaches them.
    TempDir Data;
    FakeAudio Audio;
    FakeHaptics HapticsDevice;
    FakeBrowser Browser;
    FakeWeb Web;
    FakeAdsSdk Ads;
    FakeAnalyticsSdk Analytics;
    std::unique_ptr<TestApp> App;

    GameController* Game = nullptr;
    MediaController* Media = nullptr;
    UIController* Effects = nullptr;
    ShopScreen* Shop = nullptr;

private:
    void BuildControllers() {
        GameObject& controllers = GameObject::Create("Controllers");
        GameObject::Create("Localization", &controllers).AddComponent<LocalizationController>();
        Game = &GameObject::Create("Game", &controllers).AddComponent<GameController>();
        // Never started: the test sets the state it needs.
        Game->SetEnabled(false);
        Game->SetSettings(GameSettings::LoadDefault());
        Game->RestoreGameSave(GameSave(0, _options.Coins, 3, 3, 3));
        SetCommonLevelsCompleted(*Game, 12);
        EditStatistics(*Game, [](Statistics& statistics) { statistics.LevelsCompleted = 12; });
        Media = &GameObject::Create("Media", &controllers).AddComponent<MediaController>();
        GameObject::Create("Tutorial", &controllers).AddComponent<TutorialController>();
        GameObject::Create("FortuneWheel", &controllers).AddComponent<FortuneWheelController>();
        GameObject::Create("Session", &controllers).AddComponent<SessionController>();
        GameObject::Create("Rate", &controllers).AddComponent<RateController>();
        auto& legal = GameObject::Create("Legal", &controllers).AddComponent<LegalController>();
        legal.PrivacyPolicyUrl = Game->GameSettings().PrivacyPolicyUrl;
        legal.TermsOfServiceUrl = Game->GameSettings().TermsOfUseUrl;
        legal.PrivacyAndTermsUrl = "https://peekaword.example.com/legal";
        GameObject::Create("Ads", &controllers).AddComponent<AdsController>();
    }

    void BuildInterface() {
        ConstructionScope scope;
        RectTransform& canvas = RectTransform::Create("Canvas");
        canvas.Owner().AddComponent<Canvas>();
        canvas.Owner().AddComponent<CanvasScaler>();
        RectTransform& screensRoot = RectTransform::Create("Screens", canvas);
        screensRoot.Stretch();
        auto& screens = screensRoot.Owner().AddComponent<ScreenController>();
        RectTransform& home = RectTransform::Create("Home", screensRoot);
        home.Stretch();
        screens.AddScreen(home.Owner().AddComponent<HomeStandIn>());
        Shop = &BuildShopScreen(screensRoot.Owner());
        if (_options.ConfigureShop) _options.ConfigureShop(*Shop);
        screens.AddScreen(*Shop);
        if (_options.Effects) Effects = &BuildUIController(canvas.Owner());
        Shop->SetAnimationsOn(_options.AnimationsOn);

        RectTransform& popupCanvas = RectTransform::Create("PopupCanvas");
        popupCanvas.Owner().AddComponent<Canvas>().SortingOrder = 10;
        popupCanvas.Owner().AddComponent<CanvasScaler>();
        RectTransform& popupsRoot = RectTransform::Create("Popups", popupCanvas);
        popupsRoot.Stretch();
        auto& popups = popupsRoot.Owner().AddComponent<PopupController>();
        popups.SetAnimationsOn(_options.AnimationsOn);
        for (pw::Popup* popup : BuildPopups(popupsRoot.Owner()))
            popups.AddPopup(*popup);
    }

    Options _options;
    bool _analyticsDebug = true;
};

}  // namespace pw::testing
