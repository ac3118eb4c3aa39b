#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/fortune_wheel_reward.h"
#include "core/hint_data.h"
#include "core/hint_type.h"
#include "core/platform_graphic_options.h"
#include "core/reward_stage_data.h"

namespace pw {

class Json;

// Every tuning number of the game, authored in assets/data/game_settings.json. A member
// the file leaves out keeps the default below.
class GameSettings {
public:
    // Asset-relative location of the settings file.
    static constexpr std::string_view SettingsFilePath = "data/game_settings.json";
    // Separators inside a word's value: shown on the board, never typed, never counted.
    static constexpr std::array<char32_t, 2> SpecialChars{U' ', U'-'};

    int StartingCoins = 1000;
    int RefillPrice = 10;
    float TutorialLevelFillLength = 0.5f;
    float CommonLevelFillLength = 0.5f;
    float DailyPuzzleFillLength = 0.7f;
    std::vector<float> CommonLevelStarPositions;  // the tutorial level uses these too
    std::vector<float> DailyPuzzleLevelStarPositions;
    std::vector<pw::HintData> HintData;
    int CoinsPerStarAtCommonLevels = 2;
    int CoinsPerStarAtDailyPuzzles = 5;
    int WatchVideoReward = 50;
    std::vector<RewardStageData> RewardStages;
    int DailyPuzzleMinLevel = 15;
    int FortuneWheelMinLevel = 10;
    int FortuneWheelIntervalSeconds = 43200;
    std::vector<FortuneWheelReward> FortuneWheelRewards;
    std::string AndroidAppUrl = "https://play.google.com/store/apps/details?id=com.peekaword.game";
    std::string IosAppUrl = "https://apps.apple.com/app/peekaword";
    int RateMaxAskAttempts = 3;
    int RateMinStarsToRedirect = 4;
    int RateMinSessionNumber = 2;
    int RateSessionsInterval = 3;
    int RateMinSessionDurationSeconds = 900;
    int RateNewSessionThresholdSeconds = 600;
    PlatformGraphicOptions AndroidGraphicOptions;
    PlatformGraphicOptions IosGraphicOptions;
    int WatchAdButtonMinLevel = 2;
    float UserInactivitySeconds = 10.0f;
    float LevelCompletedScreenDelay = 1.0f;
    std::string PrivacyPolicyUrl = "https://peekaword.example.com/privacy";
    int MinSolvedLevelsToShowInterstitials = 4;
    // The least time between a closed interstitial or video and the next interstitial.
    float InterstitialMinIntervalSeconds = 60.0f;
    // Legal prompt: the terms page and the ad network's consent-region host.
    std::string TermsOfUseUrl;
    std::string ConsentServiceHost;

    static bool IsSpecialChar(char32_t character);

    // The first entry of HintData for the type, or nullptr.
    const pw::HintData* GetHintData(HintType hintType) const;
    // The desktop build evaluates the same requirement set as the phone build it follows.
    const PlatformGraphicOptions& GraphicOptions() const { return AndroidGraphicOptions; }

    // A missing or damaged file logs "Could not load game settings: ..." and gives the
    // defaults.
    static GameSettings Load(const std::string& path);
    // Loads SettingsFilePath from the assets folder.
    static GameSettings LoadDefault();
    static GameSettings FromJson(const Json& json);
};

}  // namespace pw
