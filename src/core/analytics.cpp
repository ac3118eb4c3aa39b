/*
 * Builds event names and values from game state and passes them to the analytics SDK. Public event
 * methods wrap their work in Track, which contains exceptions, and then go through SendDesignEvent
 * or SendResourceEvent, where the debug switch chooses between the log and the SDK. Custom
 * dimensions take a separate path that ignores this switch. Some design events also trigger a
 * resource event, so one call can send two.
 */
#include "core/analytics.h"

#include <algorithm>
#include <array>
#include <exception>

#include <fmt/format.h>

#include "core/album.h"
#include "core/level.h"
#include "core/localization_controller.h"
#include "platform/services/analytics_sdk.h"
#include "platform/services/common_logger.h"
#include "platform/services/text.h"

namespace pw {

namespace {

#ifdef NDEBUG
bool gDebugBuild = false;
#else
bool gDebugBuild = true;
#endif

// This list is denser at the start than the next one: after 2 or 5 levels the balance is reported,
// but the completed-levels dimension is left alone.
constexpr std::array<int, 10> kBalanceMilestones{1, 2, 3, 5, 10, 25, 50, 100, 250, 500};
constexpr std::array<int, 8> kLevelsCompletedMilestones{1, 3, 10, 25, 50, 100, 250, 500};

// By the stage's value, so the names stay fixed whatever the enum's spelling.
constexpr std::array<std::string_view, 10> kTutorialStageNames{
    "1_01_Loading",       "1_02_ScratchToReveal",  "1_03_ScratchMore",
    "1_04_TapOnKeyboard", "1_05_TapToRemove",      "1_06_TypeTheWord",
    "1_07_WrongWord",     "1_08_StarsExplanation", "1_09_Victory",
    "1_10_Next"};
// These are zero-based indexes into the table above, while the numbers inside the names count from
// one: 5 is "1_06_TypeTheWord". Reordering the table or the enum means changing them too.
constexpr int kTypeTheWord = 5;
constexpr int kWrongWord = 6;
constexpr int kStarsExplanation = 7;
constexpr int kVictory = 8;

// Runs one event's work; whatever goes wrong is logged and stops there.
template <class Work>
void Track(std::string_view operation, Work&& work) {
    // The work runs before Track returns, which is why callers can capture their arguments by
    // reference. Where Track calls are nested, the inner one logs the failure under its own name
    // and the outer work carries on.
    try {
        work();
    } catch (const std::exception& e) {
        CommonLogger::Log(
            fmt::format("Could not track analytics {} event: {}", operation, e.what()));
    } catch (...) {
        // Things thrown that do not derive from std::exception end up here, with no message to
        // print.
        CommonLogger::Log(
            fmt::format("Could not track analytics {} event: unknown error", operation));
    }
}

std::string Language() {
    return LocalizationController::ActiveLanguageCode();
}

std::string_view Mode(const Level& level) {
    return level.IsDailyPuzzle ? "daily" : "common";
}

std::string LevelPart(const Level& level) {
    // Shared by the start, end and hint events, so their names line up. With language "en", a
    // daily level gives "en:daily:level" followed by its id.
    return fmt::format("{}:{}:level{}", Language(), Mode(level), level.Id);
}

std::string LowerHintName(HintType hintType) {
    return ToLowerInvariant(HintTypeName(hintType));
}

}  // namespace

bool Analytics::DebugBuild() {
    return gDebugBuild;
}

void Analytics::SetDebugBuild(bool debugBuild) {
    gDebugBuild = debugBuild;
}

void Analytics::Initialize() {
    Track("Initialize", [] { AnalyticsSdk::Instance().Initialize(); });
}

void Analytics::Flush() {
    Track("Flush", [] { AnalyticsSdk::Instance().Flush(); });
}

float Analytics::LevelProgress() {
    // The scratch surface's coverage, as the view that shows it provides it.
    return LevelProgressProvider ? LevelProgressProvider() : 0.0f;
}

void Analytics::SendDesignEvent(const std::string& text, float value) {
    // The text is built before this point, so a debug build shows the same name and value that
    // would have been sent.
    if (DebugBuild()) {
        CommonLogger::Log(fmt::format("New design event {}, {}", text, value));
        return;
    }
    AnalyticsSdk::Instance().DesignEvent(text, value);
}

// The direction is carried by source alone: true for gains, false for spending. Amounts are passed
// as positive numbers both ways, so a price is not negated.
void Analytics::SendResourceEvent(bool source, const std::string& currency, float amount,
                                  const std::string& itemType, const std::string& itemId) {
    if (DebugBuild()) {
        CommonLogger::Log(fmt::format(
            "New resource event {}, item type: {}, item id: {}, currency: {}, amount: {}",
            source ? "Source" : "Sink", itemType, itemId, currency, amount));
        return;
    }
    AnalyticsSdk::Instance().ResourceEvent(source ? ResourceFlow::Source : ResourceFlow::Sink,
                                           currency, amount, itemType, itemId);
}

// These names are used in the design event; resource events use the lower-cased HintTypeName
// instead. Shuffle has no name, so its usage event ends with a bare colon.
std::string_view Analytics::BonusName(HintType hintType) {
    switch (hintType) {
        case HintType::RevealLetter:
            return "revealletter";
        case HintType::RemoveLetter:
            return "remove";
        case HintType::RevealWord:
            return "revealword";
        case HintType::Shuffle:
            break;
    }
    return "";
}

std::string_view Analytics::TutorialStageName(TutorialStage stage) {
    int value = static_cast<int>(stage);
    // The range is checked while the value is still signed, because a negative one would turn into
    // a huge index after the cast. With ten names, 9 is the last valid value and 10 gives an empty
    // name.
    if (value < 0 || value >= static_cast<int>(kTutorialStageNames.size())) return "";
    return kTutorialStageNames[static_cast<std::size_t>(value)];
}

bool Analytics::IsBalanceMilestone(int levelsCompleted) {
    return std::find(kBalanceMilestones.begin(), kBalanceMilestones.end(), levelsCompleted) !=
           kBalanceMilestones.end();
}

bool Analytics::IsLevelsCompletedMilestone(int levelsCompleted) {
    return std::find(kLevelsCompletedMilestones.begin(), kLevelsCompletedMilestones.end(),
                     levelsCompleted) != kLevelsCompletedMilestones.end();
}

void Analytics::OnLevelStarted(const Level& level) {
    Track("OnLevelStarted", [&] { SendDesignEvent("puzzle_start:" + LevelPart(level), 1.0f); });
}

void Analytics::OnLevelCompleted(const Level& level, int earnedCoins) {
    Track("OnLevelCompleted", [&] {
        // If this send throws, the coins event below is skipped as well, since both share one
        // Track body.
        SendDesignEvent("puzzle_end:" + LevelPart(level), LevelProgress());
        LogLevelCompletedEvent(earnedCoins);
    });
}

void Analytics::OnHintUsed(const Level& level, HintType hintType, int coinsWasted) {
    Track("OnHintUsed", [&] {
        SendDesignEvent(fmt::format("bonus_usage:{}:{}", LevelPart(level), BonusName(hintType)),
                        LevelProgress());
        // The coins paid tell a bought hint from an owned one: 0 is recorded as spending one hint
        // from the player's stock.
        if (coinsWasted > 0) {
            LogBoughtHintEvent(hintType, coinsWasted);
        } else {
            LogUseRemainingHintEvent(hintType);
        }
    });
}

void Analytics::OnRateLevel(const Level& completedLevel, bool liked) {
    Track("OnRateLevel", [&] {
        // The mode is left out here, so daily and common levels share one name pattern, unlike
        // LevelPart.
        SendDesignEvent(fmt::format("rate_level:{}:level{}", Language(), completedLevel.Id),
                        liked ? 1.0f : 0.0f);
    });
}

void Analytics::OnTutorial(TutorialStage stage) {
    Track("OnTutorial", [&] {
        int value = static_cast<int>(stage);
        // These four stages carry the scratch coverage as their value; the others just send 1.
        bool measured = value == kTypeTheWord || value == kWrongWord ||
                        value == kStarsExplanation || value == kVictory;
        SendDesignEvent(fmt::format("Tutorial:{}:{}", Language(), TutorialStageName(stage)),
                        measured ? LevelProgress() : 1.0f);
    });
}

void Analytics::OnUnlockAlbum(const Album& album) {
    Track("OnUnlockAlbum", [&] {
        SendDesignEvent("album_unlocked:" + album.Id(), 1.0f);
        // The price is recorded as a coin sink with the album id as the item, which ties the
        // spending to the design event above.
        SendResourceEvent(false, "coins", static_cast<float>(album.Info.Price), "unlock",
                          album.Id());
    });
}

void Analytics::OnRate(std::optional<int> userRating) {
    Track("OnRate", [&] {
        // The two outcomes differ by event name, so the 1 sent for a missing rating cannot be
        // mistaken for a one-star answer.
        if (userRating.has_value()) {
            SendDesignEvent("rated:" + Language(), static_cast<float>(*userRating));
        } else {
            SendDesignEvent("notrated:" + Language(), 1.0f);
        }
    });
}

void Analytics::LogGameCoins(int levelsCompleted, int coins) {
    Track("LogGameCoins", [&] {
        // This return leaves only the lambda. At 10 completed levels the name starts with
        // "balance_after10"; at 11 nothing is sent.
        if (!IsBalanceMilestone(levelsCompleted)) return;
        SendDesignEvent(fmt::format("balance_after{}:{}", levelsCompleted, Language()),
                        static_cast<float>(coins));
    });
}

void Analytics::OnStartingCoinsReceived(int amount) {
    Track("OnStartingCoinsReceived", [&] {
        SendResourceEvent(true, "coins", static_cast<float>(amount), "reward", "startingamount");
    });
}

void Analytics::LogLevelCompletedEvent(int earnedCoins) {
    Track("LogLevelCompletedEvent", [&] {
        // A level that earned nothing sends no resource event, though OnLevelCompleted has already
        // sent its design event.
        if (earnedCoins <= 0) return;
        SendResourceEvent(true, "coins", static_cast<float>(earnedCoins), "reward",
                          "levelcompleted");
    });
}

void Analytics::LogVideoAdEvent(int rewardAmount) {
    Track("LogVideoAdEvent", [&] {
        SendResourceEvent(true, "coins", static_cast<float>(rewardAmount), "reward", "videoad");
    });
}

void Analytics::LogLevelGiftEvent(int rewardAmount) {
    Track("LogLevelGiftEvent", [&] {
        if (rewardAmount <= 0) return;
        SendResourceEvent(true, "coins", static_cast<float>(rewardAmount), "reward", "levelgift");
    });
}

void Analytics::LogFortuneWheelCoinsEvent(int coinsAmount) {
    Track("LogFortuneWheelCoinsEvent", [&] {
        SendResourceEvent(true, "coins", static_cast<float>(coinsAmount), "reward", "fortunewheel");
    });
}

void Analytics::LogFortuneWheelHintsEvent(HintType hintType, int hintsAmount) {
    Track("LogFortuneWheelHintsEvent", [&] {
        // The currency is the hint's own name rather than coins, so each hint type is counted as a
        // separate resource.
        SendResourceEvent(true, LowerHintName(hintType), static_cast<float>(hintsAmount), "reward",
                          "fortunewheel");
    });
}

void Analytics::LogRefillEvent(int refillPrice) {
    Track("LogRefillEvent", [&] {
        SendResourceEvent(false, "coins", static_cast<float>(refillPrice), "help", "refill");
    });
}

void Analytics::LogBoughtHintEvent(HintType hintType, int hintPrice) {
    Track("LogBoughtHintEvent", [&] {
        // Shuffle is kept out of the resource events; a shuffle still appears in the design event
        // from OnHintUsed.
        if (hintType == HintType::Shuffle) return;
        SendResourceEvent(false, "coins", static_cast<float>(hintPrice), "help",
                          LowerHintName(hintType));
    });
}

void Analytics::LogUseRemainingHintEvent(HintType hintType) {
    Track("LogUseRemainingHintEvent", [&] {
        if (hintType == HintType::Shuffle) return;
        std::string name = LowerHintName(hintType);
        // Currency and item are the same name because the hint pays for itself: one unit leaves
        // the stock that the fortune wheel event adds to.
        SendResourceEvent(false, name, 1.0f, "help", name);
    });
}

void Analytics::SetFastTutorial() {
    // Dimension 1 is shared with SetFullTutorial, so the two calls are alternatives.
    Track("SetFastTutorial", [] { ApplyCustomDimension(1, "fasttutorial"); });
}

void Analytics::SetFullTutorial() {
    Track("SetFullTutorial", [] { ApplyCustomDimension(1, "fulltutorial"); });
}

void Analytics::LogLevelsCompleted(int levelsCompleted) {
    Track("LogLevelsCompleted", [&] {
        // Between milestones the dimension is not touched: after 25 is set, completing level 26
        // makes no call.
        if (!IsLevelsCompletedMilestone(levelsCompleted)) return;
        ApplyCustomDimension(2, std::to_string(levelsCompleted));
    });
}

void Analytics::SetCustomDimension(int number, const std::string& value) {
    Track("SetCustomDimension", [&] { ApplyCustomDimension(number, value); });
}

void Analytics::ApplyCustomDimension(int number, const std::string& value) {
    switch (number) {
        case 1:
            AnalyticsSdk::Instance().SetCustomDimension01(value);
            return;
        case 2:
            AnalyticsSdk::Instance().SetCustomDimension02(value);
            return;
        default:
            // An unknown number is logged rather than thrown, so it does not pass through Track's
            // failure message.
            CommonLogger::LogWarn(fmt::format("Dimension number {} is not supported", number));
    }
}

}  // namespace pw
