/*
 * Checks which events the game's analytics calls send to the SDK, in what order and with what
 * names and values. Analytics is static: it reads the language, the debug flag and the coverage
 * provider that the fixture sets up, and passes the results to the installed SDK, where the fake
 * records them as text lines for comparison. Further tests cover the debug build, which logs
 * events instead of sending them, and an SDK that throws on every tracking call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/album.h"
#include "core/analytics.h"
#include "core/level.h"
#include "core/localization_controller.h"
#include "platform/services/localization.h"
#include "support/fake_analytics_sdk.h"
#include "support/log_capture.h"
#include "support/test_scene.h"

namespace pw {

// This declaration is enough to cast numbers to stages: a scoped enum has int as its underlying
// type unless told otherwise, so even a value without an enumerator, such as 42, is valid.
enum class TutorialStage;

namespace {

using Calls = std::vector<std::string>;

// A world with the shipped term tables in the chosen language, a recording SDK, a
// release build and a scratch surface that reports 0.25 covered.
class AnalyticsTest : public ::testing::Test {
protected:
    // The language is chosen and the package handed to the controller before any event is sent,
    // because event names contain the language code. The album's price of 300 reappears as the
    // amount in the unlock event.
    void SetUp() override {
        Package.LoadFrom(std::string(PW_TEST_ASSETS_DIR) + "/i18n");
        Package.SetCurrentLanguageCode("en");
        Localization = &Scene.Add<LocalizationController>("Localization");
        Localization->UsePackage(Package);
        Analytics::SetDebugBuild(false);
        Analytics::LevelProgressProvider = [] { return 0.25f; };
        AlbumData data;
        data.Id = "Animals";
        data.Price = 300;
        Animals = std::make_shared<Album>(data);
        Animals->Levels.push_back(Level::NewCommonLevel(Animals.get(), 1));
        Animals->Levels.push_back(Level::NewCommonLevel(Animals.get(), 2));
        Animals->Levels.push_back(Level::NewCommonLevel(Animals.get(), 3));
        Daily = Level::NewDailyPuzzleLevel("20261223");
    }
    // The provider and the debug flag are static and outlive the fixture, so they are reset here
    // to keep one test's settings from leaking into the next.
    void TearDown() override {
        Analytics::LevelProgressProvider = nullptr;
        Analytics::SetDebugBuild(true);
    }

    const Level& Level3() const { return *Animals->Levels[2]; }

    TestScene Scene;
    // The type needs its namespace because the member declared next has the same name and hides it
    // inside the class.
    pw::Localization Package;
    // Points at the component that Scene.Add returned in SetUp; the fixture does not delete it.
    LocalizationController* Localization = nullptr;
    FakeAnalyticsSdk Sdk;
    // Its levels hold raw pointers to this album, so it must live as long as they are used. The
    // daily level is created without an album.
    std::shared_ptr<Album> Animals;
    std::shared_ptr<Level> Daily;
};

// A start event carries the value 1, while an end event carries the covered share, 0.25.
// Completion adds a resource event for the coins if there are any, so the call with 0 sends a
// single line. Rating events leave out the mode and turn true and false into 1 and 0. The language
// is read at each call, so events after the switch say "de".
TEST_F(AnalyticsTest, LevelEventsNameTheLanguageModeAndLevel) {
    Analytics::OnLevelStarted(Level3());
    Analytics::OnLevelCompleted(Level3(), 6);
    Analytics::OnLevelCompleted(Level3(), 0);  // no coins, no resource event
    Package.SetCurrentLanguageCode("de");
    Analytics::OnLevelCompleted(*Daily, 10);
    Analytics::OnRateLevel(Level3(), true);
    Analytics::OnRateLevel(*Daily, false);
    EXPECT_EQ(Sdk.Calls, (Calls{
                             "design puzzle_start:en:common:levelAnimals-3 1",
                             "design puzzle_end:en:common:levelAnimals-3 0.25",
                             "resource source coins 6 reward levelcompleted",
                             "design puzzle_end:en:common:levelAnimals-3 0.25",
                             "design puzzle_end:de:daily:level20261223 0.25",
                             "resource source coins 10 reward levelcompleted",
                             "design rate_level:de:levelAnimals-3 1",
                             "design rate_level:de:level20261223 0",
                         }));
}

// The second argument picks the hint and the third is its price in coins. A price above 0 is
// booked as coins spent, 15 for RemoveLetter. At price 0 RevealLetter is booked as one unit of its
// own currency. Shuffle at price 0 leaves just the design event, whose name ends in a bare colon.
TEST_F(AnalyticsTest, AHintSendsItsBonusThenExactlyOneResourceEvent) {
    Analytics::OnHintUsed(Level3(), HintType::RemoveLetter, 15);
    Analytics::OnHintUsed(Level3(), HintType::RevealLetter, 0);
    Analytics::OnHintUsed(Level3(), HintType::RevealWord, 40);
    Analytics::OnHintUsed(Level3(), HintType::Shuffle, 0);
    EXPECT_EQ(Sdk.Calls, (Calls{
                             "design bonus_usage:en:common:levelAnimals-3:remove 0.25",
                             "resource sink coins 15 help removeletter",
                             "design bonus_usage:en:common:levelAnimals-3:revealletter 0.25",
                             "resource sink revealletter 1 help revealletter",
                             "design bonus_usage:en:common:levelAnimals-3:revealword 0.25",
                             "resource sink coins 40 help revealword",
                             "design bonus_usage:en:common:levelAnimals-3: 0.25",
                         }));
}

// Ten calls produce eight lines. Unlocking an album sends two, a design event and the coins spent,
// taken from the album's price. The gift of 0 coins and both Shuffle calls send nothing.
TEST_F(AnalyticsTest, EconomyEvents) {
    Analytics::OnUnlockAlbum(*Animals);
    Analytics::OnStartingCoinsReceived(1000);
    Analytics::LogVideoAdEvent(50);
    Analytics::LogLevelGiftEvent(100);
    Analytics::LogLevelGiftEvent(0);
    Analytics::LogFortuneWheelCoinsEvent(25);
    Analytics::LogFortuneWheelHintsEvent(HintType::RevealWord, 2);
    Analytics::LogRefillEvent(10);
    Analytics::LogBoughtHintEvent(HintType::Shuffle, 5);
    Analytics::LogUseRemainingHintEvent(HintType::Shuffle);
    EXPECT_EQ(Sdk.Calls, (Calls{
                             "design album_unlocked:Animals 1",
                             "resource sink coins 300 unlock Animals",
                             "resource source coins 1000 reward startingamount",
                             "resource source coins 50 reward videoad",
                             "resource source coins 100 reward levelgift",
                             "resource source coins 25 reward fortunewheel",
                             "resource source revealword 2 reward fortunewheel",
                             "resource sink coins 10 help refill",
                         }));
}

// The number in the event name is the stage value plus one, padded to two digits: stage 1 gives 02
// and stage 9 gives 10. Measured stages send the covered share, 0.25, and the others send 1. An
// unknown stage is still sent, with an empty name, and a missing rating becomes a separate
// notrated event.
TEST_F(AnalyticsTest, TutorialStagesAndRatings) {
    Analytics::OnTutorial(static_cast<TutorialStage>(1));  // ScratchToReveal
    Analytics::OnTutorial(static_cast<TutorialStage>(5));  // TypeTheWord, measured
    Analytics::OnTutorial(static_cast<TutorialStage>(8));  // Victory, measured
    Analytics::OnTutorial(static_cast<TutorialStage>(9));  // Next
    Analytics::OnTutorial(static_cast<TutorialStage>(42));
    Analytics::OnRate(4);
    Analytics::OnRate(std::nullopt);
    Analytics::SetFastTutorial();
    Analytics::SetFullTutorial();
    EXPECT_EQ(Sdk.Calls, (Calls{
                             "design Tutorial:en:1_02_ScratchToReveal 1",
                             "design Tutorial:en:1_06_TypeTheWord 0.25",
                             "design Tutorial:en:1_09_Victory 0.25",
                             "design Tutorial:en:1_10_Next 1",
                             "design Tutorial:en: 1",
                             "design rated:en 4",
                             "design notrated:en 1",
                             "dimension01 fasttutorial",
                             "dimension01 fulltutorial",
                         }));
}

TEST_F(AnalyticsTest, MilestonesOfTheBalanceAndTheDimensionDiffer) {
    // Running to 600 passes the last milestone, 500, and so also shows that nothing further is
    // sent after it. The balance is 1000 plus the count, which makes each value traceable to its
    // step.
    for (int completed = 1; completed <= 600; ++completed) {
        Analytics::LogLevelsCompleted(completed);
        Analytics::LogGameCoins(completed, 1000 + completed);
    }
    std::vector<std::string> balances;
    for (const auto& design : Sdk.Designs)
        balances.push_back(design.EventId);
    EXPECT_EQ(balances, (std::vector<std::string>{"balance_after1:en", "balance_after2:en",
                                                  "balance_after3:en", "balance_after5:en",
                                                  "balance_after10:en", "balance_after25:en",
                                                  "balance_after50:en", "balance_after100:en",
                                                  "balance_after250:en", "balance_after500:en"}));
    // Index 3 is the milestone at 5 completed levels, so the balance sent is 1000 + 5. The
    // dimension has fewer milestones: it skips 2 and 5.
    EXPECT_EQ(Sdk.Designs[3].Value, 1005.0f);
    EXPECT_EQ(Sdk.Dimension02,
              (std::vector<std::string>{"1", "3", "10", "25", "50", "100", "250", "500"}));
}

TEST_F(AnalyticsTest, ADebugBuildLogsEventsAndSetsOnlyDimensions) {
    Analytics::SetDebugBuild(true);
    LogCapture log;
    Analytics::OnLevelStarted(Level3());
    Analytics::LogRefillEvent(10);
    Analytics::LogLevelsCompleted(1);
    // The level start and the refill appear in the log alone, but the dimension still reaches the
    // SDK, because 1 is one of its milestones.
    EXPECT_EQ(Sdk.Calls, (Calls{"dimension02 1"}));
    auto infos = log.Infos();
    EXPECT_NE(std::find(infos.begin(), infos.end(),
                        "New design event puzzle_start:en:common:levelAnimals-3, 1"),
              infos.end());
    EXPECT_NE(std::find(infos.begin(), infos.end(),
                        "New resource event Sink, item type: help, item id: refill, currency: "
                        "coins, amount: 10"),
              infos.end());
}

// Installs itself as the SDK instance for its lifetime, so calls go here instead of to the
// fixture's recorder. Destruction sets the instance to null and does not bring back the previous
// one, so a test should not expect Sdk to record anything afterwards.
class FailingSdk : public AnalyticsSdk {
public:
    FailingSdk() { AnalyticsSdk::SetInstance(this); }
    ~FailingSdk() override { AnalyticsSdk::SetInstance(nullptr); }
    void Initialize() override { throw std::runtime_error("offline"); }
    void DesignEvent(const std::string&, std::optional<float>) override {
        throw std::runtime_error("offline");
    }
    void ResourceEvent(ResourceFlow, const std::string&, float, const std::string&,
                       const std::string&) override {
        throw std::runtime_error("offline");
    }
    void SetCustomDimension01(const std::string&) override { throw std::runtime_error("offline"); }
    void SetCustomDimension02(const std::string&) override { throw std::runtime_error("offline"); }
    void Flush() override {}
};

TEST_F(AnalyticsTest, AFailingSdkNeverReachesTheCaller) {
    FailingSdk failing;
    LogCapture log;
    // Each call has to catch the exception itself and log it under its own method name.
    // LogGameCoins is given 1 completed level because that is a milestone; a count of 4 would send
    // nothing, so nothing would throw.
    EXPECT_NO_THROW({
        Analytics::OnLevelStarted(Level3());
        Analytics::OnHintUsed(Level3(), HintType::RevealWord, 40);
        Analytics::SetFastTutorial();
        Analytics::LogGameCoins(1, 5);
    });
    auto infos = log.Infos();
    for (const char* expected : {"Could not track analytics OnLevelStarted event: offline",
                                 "Could not track analytics OnHintUsed event: offline",
                                 "Could not track analytics SetFastTutorial event: offline",
                                 "Could not track analytics LogGameCoins event: offline"}) {
        EXPECT_NE(std::find(infos.begin(), infos.end(), expected), infos.end()) << expected;
    }
}

TEST_F(AnalyticsTest, OnlyDimensionsOneAndTwoExist) {
    LogCapture log;
    // Setting a dimension directly applies no milestone filter: 7 is passed on as it is. Number 3
    // causes a warning and no SDK call.
    Analytics::SetCustomDimension(2, "7");
    Analytics::SetCustomDimension(3, "x");
    EXPECT_EQ(Sdk.Calls, (Calls{"dimension02 7"}));
    EXPECT_TRUE(log.HasWarning("Dimension number 3 is not supported"));
}

}  // namespace
}  // namespace pw
