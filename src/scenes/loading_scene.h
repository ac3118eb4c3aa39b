#pragma once

#include "persistence/game_repository.h"

namespace pw {

// The first scene: the loading view, the loader, and the long-lived controllers
// under the container that survives the scene's unload. The loader brings in
// "Main" once the game controller has loaded and unloads this scene after the
// first screen has rendered.
class LoadingScene {
public:
    static constexpr const char* Name = "Loading";

    // The ad network's identifiers of the game's house ads.
    static constexpr const char* AdMobAppId = "peekaword-house";
    static constexpr const char* BannerAdUnitId = "peekaword-house-banner";
    static constexpr const char* InterstitialAdUnitId = "peekaword-house-interstitial";
    static constexpr const char* RewardedVideoAdUnitId = "peekaword-house-rewarded";
    // The page with both legal documents (the other two come from the settings).
    static constexpr const char* PrivacyAndTermsUrl = "https://peekaword.example.com/legal";

    static void Build();
    // The game repository's analytics and daily levels: the game's facade and
    // the localisation controller's current language.
    static GameRepository::Services RepositoryServices();
};

}  // namespace pw
