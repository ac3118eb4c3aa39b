/*
 * Turns a JSON object into a GameSettings value and answers small lookups on it. LoadDefault
 * builds the path inside the assets folder, Load hands that path and FromJson to SettingsReader,
 * and FromJson fills a default-constructed object key by key. Each key string equals its member's
 * name, so changing one here cuts the member off from the settings file. IsSpecialChar needs no
 * loaded settings, while GetHintData searches the loaded hint list.
 */
#include "core/game_settings.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "core/settings_reader.h"
#include "platform/services/common_logger.h"
#include "platform/services/file_utils.h"
#include "platform/services/json.h"
#include "platform/services/paths.h"

namespace pw {

bool GameSettings::IsSpecialChar(char32_t character) {
    // Compares exact code points: U'-' matches, but a longer dash or a non-breaking space does
    // not.
    return std::ranges::find(SpecialChars, character) != SpecialChars.end();
}

// The pointer leads into this object's HintData vector, so it must not outlive the settings or a
// change to that list.
const pw::HintData* GameSettings::GetHintData(HintType hintType) const {
    auto found = std::ranges::find_if(
        HintData, [hintType](const pw::HintData& data) { return data.HintType == hintType; });
    return found == HintData.end() ? nullptr : &*found;
}

GameSettings GameSettings::Load(const std::string& path) {
    // FromJson goes in as a callback: the keys are kept in this class, the file handling in
    // SettingsReader.
    return SettingsReader::LoadFile<GameSettings>(path, "game settings", &FromJson);
}

GameSettings GameSettings::LoadDefault() {
    return Load(Paths::Combine(Paths::AssetsPath(), SettingsFilePath));
}

GameSettings GameSettings::FromJson(const Json& json) {
    using R = SettingsReader;
    // Starts from the member defaults, which is what lets a key be left out of the file.
    GameSettings s;
    R::Read(json, "StartingCoins", s.StartingCoins);
    R::Read(json, "RefillPrice", s.RefillPrice);
    R::Read(json, "TutorialLevelFillLength", s.TutorialLevelFillLength);
    R::Read(json, "CommonLevelFillLength", s.CommonLevelFillLength);
    R::Read(json, "DailyPuzzleFillLength", s.DailyPuzzleFillLength);
    R::Read(json, "CommonLevelStarPositions", s.CommonLevelStarPositions);
    R::Read(json, "DailyPuzzleLevelStarPositions", s.DailyPuzzleLevelStarPositions);
    // Lists of records take a callback that fills one record from one array item. The type is
    // written pw::HintData because the member HintData hides the plain name inside this class.
    R::ReadList(json, "HintData", s.HintData,
                [](const Json& item, pw::HintData& record) { R::ReadRecord(item, record); });
    R::Read(json, "CoinsPerStarAtCommonLevels", s.CoinsPerStarAtCommonLevels);
    R::Read(json, "CoinsPerStarAtDailyPuzzles", s.CoinsPerStarAtDailyPuzzles);
    R::Read(json, "WatchVideoReward", s.WatchVideoReward);
    R::ReadList(json, "RewardStages", s.RewardStages,
                [](const Json& item, RewardStageData& record) { R::ReadRecord(item, record); });
    R::Read(json, "DailyPuzzleMinLevel", s.DailyPuzzleMinLevel);
    R::Read(json, "FortuneWheelMinLevel", s.FortuneWheelMinLevel);
    R::Read(json, "FortuneWheelIntervalSeconds", s.FortuneWheelIntervalSeconds);
    R::ReadList(json, "FortuneWheelRewards", s.FortuneWheelRewards,
                [](const Json& item, FortuneWheelReward& record) { R::ReadRecord(item, record); });
    R::Read(json, "AndroidAppUrl", s.AndroidAppUrl);
    R::Read(json, "IosAppUrl", s.IosAppUrl);
    R::Read(json, "RateMaxAskAttempts", s.RateMaxAskAttempts);
    R::Read(json, "RateMinStarsToRedirect", s.RateMinStarsToRedirect);
    R::Read(json, "RateMinSessionNumber", s.RateMinSessionNumber);
    R::Read(json, "RateSessionsInterval", s.RateSessionsInterval);
    R::Read(json, "RateMinSessionDurationSeconds", s.RateMinSessionDurationSeconds);
    R::Read(json, "RateNewSessionThresholdSeconds", s.RateNewSessionThresholdSeconds);
    // These two are nested objects, so they go through ReadMember instead of Read.
    R::ReadMember(json, "AndroidGraphicOptions", s.AndroidGraphicOptions);
    R::ReadMember(json, "IosGraphicOptions", s.IosGraphicOptions);
    R::Read(json, "WatchAdButtonMinLevel", s.WatchAdButtonMinLevel);
    R::Read(json, "UserInactivitySeconds", s.UserInactivitySeconds);
    R::Read(json, "LevelCompletedScreenDelay", s.LevelCompletedScreenDelay);
    R::Read(json, "PrivacyPolicyUrl", s.PrivacyPolicyUrl);
    R::Read(json, "MinSolvedLevelsToShowInterstitials", s.MinSolvedLevelsToShowInterstitials);
    R::Read(json, "InterstitialMinIntervalSeconds", s.InterstitialMinIntervalSeconds);
    R::Read(json, "TermsOfUseUrl", s.TermsOfUseUrl);
    R::Read(json, "ConsentServiceHost", s.ConsentServiceHost);
    return s;
}

}  // namespace pw
