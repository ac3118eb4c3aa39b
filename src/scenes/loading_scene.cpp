/*
 * Assembles the start-up scene from code: a loader on a root object of its own, a container with
 * one child object per long-lived controller, and the loading canvas. Order matters in the middle,
 * because the game controller gets its settings first and the legal controller then takes two of
 * its links from them. The repository gets its outside services as callbacks, so persistence
 * reaches analytics and localisation without holding on to either.
 */
#include "scenes/loading_scene.h"

#include <string>
#include <vector>

#include "core/analytics.h"
#include "core/content_data.h"
#include "core/game_controller.h"
#include "core/game_settings.h"
#include "core/localization_controller.h"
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
#include "persistence/game_repository.h"
#include "platform/engine/game_object.h"
#include "scenes/loading_view.h"

namespace pw {

namespace {

// How often each kind of vibration may run, and how it feels.
std::vector<VibrationData> Vibrations() {
    // One row per kind of vibration. The table is assigned to the media controller as a whole in
    // Build, so a kind without a row here has no entry there.
    return {
        {VibrationTypes::Scratching, 120.0f, HapticPattern::SoftImpact},
        {VibrationTypes::CantScratch, 600.0f, HapticPattern::Warning},
        {VibrationTypes::CoinCollect, 60.0f, HapticPattern::LightImpact},
        {VibrationTypes::RevealLetterHint, 250.0f, HapticPattern::MediumImpact},
        {VibrationTypes::RemoveLetterHint, 250.0f, HapticPattern::MediumImpact},
        {VibrationTypes::RevealWordHint, 250.0f, HapticPattern::HeavyImpact},
        {VibrationTypes::WrongWord, 400.0f, HapticPattern::Failure},
        {VibrationTypes::GiftPop, 400.0f, HapticPattern::Success},
        {VibrationTypes::Shuffle, 250.0f, HapticPattern::Selection},
        {VibrationTypes::WordSolved, 400.0f, HapticPattern::Success},
    };
}

// Gives the controller its own child object under the container and returns the component, so the
// caller can configure it in the same statement. T is added without arguments, so whatever it
// needs has to be set afterwards.
template <class T>
T& Controller(const char* name, GameObject& container) {
    return GameObject::Create(name, &container).AddComponent<T>();
}

}  // namespace

// The callbacks capture nothing and find their targets when they are called. The result therefore
// does not depend on which controllers exist at the time it is made.
GameRepository::Services LoadingScene::RepositoryServices() {
    GameRepository::Services services;
    services.OnStartingCoinsReceived = [](int coins) { Analytics::OnStartingCoinsReceived(coins); };
    // Looked up on each call, so the answer follows the controller's current state. Without a
    // localisation controller every level id counts as having no daily puzzle.
    services.HasDailyPuzzleLevel = [](const std::string& levelId) {
        LocalizationController* localization = LocalizationController::TryInstance();
        return localization != nullptr && localization->HasDailyPuzzleLevel(levelId);
    };
    return services;
}

void LoadingScene::Build() {
    // Its own root: the loader keeps itself past the unload, and nothing else with it.
    GameObject::Create("Loader").AddComponent<Loader>();

    // Parent of all the controllers below. The loading canvas is not put under it, so the view
    // does not share the container's lifetime.
    GameObject& controllers = GameObject::Create("Controllers");
    controllers.AddComponent<LoadingContainer>();
    Controller<LocalizationController>("Localization", controllers);
    auto& game = Controller<GameController>("Game", controllers);
    // Must come before the legal controller is set up, which reads the privacy and terms links
    // back through this controller.
    game.SetSettings(GameSettings::LoadDefault());
    game.SetContent(ContentData::LoadDefault());
    game.SetRepository(GameRepository::OverPreferences(RepositoryServices()));
    Controller<MediaController>("Media", controllers).Vibrations = Vibrations();
    Controller<TutorialController>("Tutorial", controllers);
    Controller<DailyPuzzleController>("DailyPuzzle", controllers);
    Controller<FortuneWheelController>("FortuneWheel", controllers);
    Controller<SessionController>("Session", controllers);
    Controller<RateController>("Rate", controllers);
    auto& legal = Controller<LegalController>("Legal", controllers);
    legal.PrivacyPolicyUrl = game.GameSettings().PrivacyPolicyUrl;
    legal.TermsOfServiceUrl = game.GameSettings().TermsOfUseUrl;
    legal.PrivacyAndTermsUrl = PrivacyAndTermsUrl;
    auto& ads = Controller<AdsController>("Ads", controllers);
    // Each loop writes one identifier to the Android and the iOS field through pointers, so both
    // platforms use the same house ad.
    for (std::string* id : {&ads.AndroidAdMobAppId, &ads.IosAdMobAppId})
        *id = AdMobAppId;
    for (std::string* id : {&ads.AndroidBannerAdUnitId, &ads.IosBannerAdUnitId}) {
        *id = BannerAdUnitId;
    }
    for (std::string* id : {&ads.AndroidInterstitialAdUnitId, &ads.IosInterstitialAdUnitId}) {
        *id = InterstitialAdUnitId;
    }
    for (std::string* id : {&ads.AndroidRewardedVideoAdUnitId, &ads.IosRewardedVideoAdUnitId}) {
        *id = RewardedVideoAdUnitId;
    }

    BuildLoadingView();
}

}  // namespace pw
