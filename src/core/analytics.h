#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/hint_type.h"

namespace pw {

class Album;
class Level;
enum class TutorialStage;

// Turns game happenings into analytics events. Every text is built here; callers
// only say what happened. No call ever lets an error reach its caller: a failure
// is logged ("Could not track analytics <name> event: ...") and the game goes on.
// In a debug build design and resource events are logged instead of sent; custom
// dimensions are set in every build.
class Analytics {
public:
    static void Initialize();
    // Sends what the SDK has batched; the game calls it when it pauses and quits.
    static void Flush();

    // Design events.
    static void OnLevelStarted(const Level& level);
    // Followed by the level-completed coins event when any coins were earned.
    static void OnLevelCompleted(const Level& level, int earnedCoins);
    // Followed by the bought-hint event when coins were paid, else the free-hint one.
    static void OnHintUsed(const Level& level, HintType hintType, int coinsWasted);
    static void OnRateLevel(const Level& completedLevel, bool liked);
    static void OnTutorial(TutorialStage stage);
    // Followed by the unlock coins event.
    static void OnUnlockAlbum(const Album& album);
    // Nothing when the prompt was answered without a rating.
    static void OnRate(std::optional<int> userRating);
    // Sent only at the milestone counts of completed levels (1, 2, 3, 5, 10, 25, ...).
    static void LogGameCoins(int levelsCompleted, int coins);

    // Resource events.
    static void OnStartingCoinsReceived(int amount);
    static void LogLevelCompletedEvent(int earnedCoins);
    static void LogVideoAdEvent(int rewardAmount);
    static void LogLevelGiftEvent(int rewardAmount);
    static void LogFortuneWheelCoinsEvent(int coinsAmount);
    static void LogFortuneWheelHintsEvent(HintType hintType, int hintsAmount);
    static void LogRefillEvent(int refillPrice);
    static void LogBoughtHintEvent(HintType hintType, int hintPrice);
    static void LogUseRemainingHintEvent(HintType hintType);

    // Custom dimensions.
    static void SetFastTutorial();
    static void SetFullTutorial();
    // Set only at the milestone counts of completed levels (1, 3, 10, 25, ...).
    static void LogLevelsCompleted(int levelsCompleted);
    // Number 1 or 2; any other number is refused with a log line.
    static void SetCustomDimension(int number, const std::string& value);

    // Text pieces of the event names.
    static std::string_view BonusName(HintType hintType);
    static std::string_view TutorialStageName(TutorialStage stage);
    static bool IsBalanceMilestone(int levelsCompleted);
    static bool IsLevelsCompletedMilestone(int levelsCompleted);

    // Where the covered fraction of the photo is read: set by the view that shows
    // the scratch gauge (or a test); 0 when there is none.
    static inline std::function<float()> LevelProgressProvider;

    // Debug builds log events instead of sending them. Defaults to how the game
    // was compiled; tests switch it.
    static bool DebugBuild();
    static void SetDebugBuild(bool debugBuild);

private:
    static float LevelProgress();
    static void ApplyCustomDimension(int number, const std::string& value);
    static void SendDesignEvent(const std::string& text, float value);
    static void SendResourceEvent(bool source, const std::string& currency, float amount,
                                  const std::string& itemType, const std::string& itemId);
};

}  // namespace pw
