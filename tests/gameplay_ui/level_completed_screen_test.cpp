/*
 * Plays the level-completed screen in a started game and checks its timing, texts, sounds, buttons
 * and popups. A test first calls Complete, which leaves a finished level and its reward in the
 * game controller, and then ShowScreen, because the screen takes what it shows from that stored
 * record. After that the clock is run forward in small steps or, with animations off, the end
 * state is read at once. The steps add up within a test, so changing one RunFor shifts the checks
 * that follow it. The look tests at the end store a similar record by hand and save screenshots in
 * two languages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/album.h"
#include "core/completed_level_info.h"
#include "core/level.h"
#include "core/level_save.h"
#include "frame/object_pool.h"
#include "frame/popup.h"
#include "frame/popup_controller.h"
#include "gameplay_ui/game_screen_fixture.h"
#include "gameplay_ui/level_completed_screen.h"
#include "platform/engine/engine.h"
#include "platform/services/localization.h"
#include "platform/services/text.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game_state.h"
#include "support/temp_dir.h"
#include "support/text_fit.h"

namespace pw {
namespace {

// Stands for a dialog that another part of the game draws.
template <PopupNames PopupId>
class StandInPopup : public Popup {
public:
    PopupNames Id() const override { return PopupId; }
    int Shown = 0;
    // Counting the calls lets a test check both that a popup was opened and that it was opened
    // only once.
    void OnShowing(const std::optional<PopupData>&) override { ++Shown; }
};

// Builds the object, gives it a rectangle and registers the popup under its id. The controller
// instance is used directly, so call this after the fixture has started. The returned reference
// points at a component of the created object and is good only while that object lives.
template <PopupNames PopupId>
StandInPopup<PopupId>& AddStandIn() {
    GameObject& object = GameObject::Create(ToString(PopupId));
    object.AddComponent<RectTransform>();
    auto& popup = object.AddComponent<StandInPopup<PopupId>>();
    PopupController::Instance()->AddPopup(popup);
    return popup;
}

float Alpha(const WeakRef<CanvasGroup>& group) {
    return group->Alpha;
}

// The list of played sounds is not reset here, so the result is a running total for the session.
// Checks that follow each other compare totals, for example 0 and then 1 around the moment a sound
// is due.
int Count(GameScreenFixture& ui, const std::string& sound) {
    auto& played = ui.Audio().PlayedSounds;
    return static_cast<int>(std::count(played.begin(), played.end(), sound));
}

class LevelCompletedScreenTest : public ::testing::Test {
protected:
    // The first level of the first album with that many words, built.
    static std::shared_ptr<Level> LevelWithWords(GameScreenFixture& ui, std::size_t words) {
        GameController& game = ui.Game();
        for (const auto& album : game.Albums()) {
            if (album->Info.IsTutorialAlbum) continue;
            for (const auto& level : album->Levels) {
                // The words are counted only after the level has been initialized with the
                // settings and the current language, so a level that is returned is already
                // initialized. When nothing matches, the result is null and the caller has to
                // check it.
                level->Initialize(game.GameSettings(), *LocalizationController::Instance());
                if (level->Words.size() == words) return level;
            }
        }
        return nullptr;
    }

    // What the game controller leaves behind when it books an album level.
    static void Complete(GameScreenFixture& ui, const std::shared_ptr<Level>& level, int earned,
                         std::optional<RewardInfo> reward) {
        GameController& game = ui.Game();
        level->Initialize(game.GameSettings(), *LocalizationController::Instance());
        // Progress is created only when there is none. A level that was really played keeps its
        // own, including the scratch image that the daily puzzle test looks at later. The info
        // object is built afterwards, when the level has its progress.
        if (!level->Progress) level->NewProgress();
        CompletedLevelInfo info(level);
        info.EarnedCoins = earned;
        info.OriginalBalance = game.GameSave().Coins;
        info.RewardInfo = reward;
        if (level->Album != nullptr && !level->IsDailyPuzzle) {
            // Numbers count from one, so a level's number used as an index already points at the
            // level after it: level 3 takes Levels[3], the fourth. For the last level the number
            // equals the size, the range check fails and NextLevel stays empty.
            std::size_t next = static_cast<std::size_t>(level->Number);
            if (next < level->Album->Levels.size()) info.NextLevel = level->Album->Levels[next];
        }
        game.RestoreCompletedLevelInfo(info);
        // The current level is already the following one when the screen opens, or null after a
        // daily puzzle or the last level of an album.
        game.RestoreCurrentLevel(info.NextLevel);
    }

    // After any transition still running (a request during one is dropped).
    static void ShowScreen(GameScreenFixture& ui) {
        // A failed assertion here leaves only this helper, not the test that called it, and the
        // screen is then not requested.
        ASSERT_TRUE(ui.App().RunUntil([&] { return !ui.Screens().IsBusy(); }, 2.0));
        ui.Screens().Show(ScreenNames::LevelCompleted, false, false, false);
    }

    // One folder per test. Two fixtures created one after the other in the same test share it,
    // which is how a second session finds what the first one saved.
    TempDir _data;
};

// Times are in seconds from the moment the screen is shown. An empty reward stands for a level
// that does not count towards a gift.
struct TimingCase {
    const char* Name;
    bool Daily;
    std::optional<RewardInfo> Reward;
    float Total;       // the presentation's end
    float NextUsable;  // the next button becomes interactive
};

class LevelCompletedTimings : public LevelCompletedScreenTest,
                              public ::testing::WithParamInterface<TimingCase> {};

TEST_P(LevelCompletedTimings, FollowTheSequence) {
    const TimingCase& c = GetParam();
    GameScreenFixture ui(_data.Path(), {});
    ui.Start();
    std::shared_ptr<Level> level = c.Daily ? ui.Game().CurrentDailyPuzzleLevel() : ui.AlbumLevel(3);
    ASSERT_NE(level, nullptr);
    Complete(ui, level, 4, c.Reward);
    ShowScreen(ui);
    LevelCompletedScreen& screen = ui.Completed();
    // The full length is known as soon as the screen is up, before any time has run.
    EXPECT_NEAR(screen.Presentation().Duration(), c.Total, 1e-4);
    EXPECT_FALSE(screen.NextButton->Interactable());
    EXPECT_FLOAT_EQ(Alpha(screen.BannerCg), 0.0f);

    // The two steps bracket the moment the button becomes usable by 0.05 seconds on each side. For
    // the album level that is 2.95 and then 3.05; the last step lands at 3.55, just past the end
    // at 3.5.
    ui.App().RunFor(c.NextUsable - 0.05);
    EXPECT_FALSE(screen.NextButton->Interactable());
    EXPECT_FALSE(screen.FinishedRendering());
    ui.App().RunFor(0.1);
    EXPECT_TRUE(screen.NextButton->Interactable());
    EXPECT_FALSE(screen.FinishedRendering());
    ui.App().RunFor(c.Total - c.NextUsable);
    EXPECT_TRUE(screen.FinishedRendering());
    EXPECT_FLOAT_EQ(Alpha(screen.NextButtonCg), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(screen.RatePanelCg), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(screen.ShopButtonCg), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(screen.BannerCg), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(screen.PhotoCg), 1.0f);
}

// The reward decides the length. Without one the sequence ends at 2.0, with the gauge growing to 2
// of 3 it ends at 3.5, and a gauge that reaches 3 of 3 adds three more seconds for the gift. In
// all three cases the next button becomes usable half a second before the end.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelCompletedTimings,
    ::testing::Values(TimingCase{"AlbumLevel", false, RewardInfo{2, 3, 30}, 3.5f, 3.0f},
                      TimingCase{"DailyLevel", true, std::nullopt, 2.0f, 1.5f},
                      TimingCase{"GiftReached", false, RewardInfo{3, 3, 30}, 6.5f, 6.0f}),
    [](const auto& info) { return std::string(info.param.Name); });

// Walks through the 6.5 second gift sequence, stopping just before and just after the gauge grows
// at about 2.5 and the gift pops at about 4.0. The trailing comments give the time reached so far.
TEST_F(LevelCompletedScreenTest, TheGaugeGrowsThenTheGiftPopsAndPays) {
    GameScreenFixture ui(_data.Path(), {});
    ui.Start();
    SetCoins(ui.Game(), 230);  // the gift's 30 already credited
    Complete(ui, ui.AlbumLevel(3), 4, RewardInfo{3, 3, 30});
    ShowScreen(ui);
    LevelCompletedScreen& screen = ui.Completed();
    // The state before this level: 2 of 3.
    EXPECT_EQ(screen.RewardCounterText->GetText(), "2/3");
    // The bar is filled by moving its right anchor, so the anchor's x is the filled share: two
    // thirds now, and 1 once the third level counts.
    EXPECT_NEAR(screen.RewardGaugeBar->AnchorMax().x, 2.0f / 3.0f, 1e-4);
    EXPECT_TRUE(screen.ShowsGift());
    EXPECT_EQ(screen.GiftRewardText->GetText(), "30");

    ui.App().RunFor(2.45);
    EXPECT_EQ(screen.RewardCounterText->GetText(), "2/3");
    EXPECT_EQ(Count(ui, "ProgressGrows"), 0);
    ui.App().RunFor(0.1);  // 2.55
    EXPECT_EQ(screen.RewardCounterText->GetText(), "3/3");
    EXPECT_NEAR(screen.RewardGaugeBar->AnchorMax().x, 1.0f, 1e-4);
    EXPECT_EQ(Count(ui, "ProgressGrows"), 1);

    ui.App().RunFor(1.4);  // 3.95
    EXPECT_EQ(Count(ui, "GiftPop"), 0);
    // Right before the pop the gift has swollen to one and a half times its size.
    EXPECT_NEAR(screen.GiftContainer->LocalScale().x, 1.5f, 1e-3);
    ui.App().RunFor(0.1);  // 4.05
    EXPECT_EQ(Count(ui, "GiftPop"), 1);
    EXPECT_EQ(ui.Effects().CoinBlastPool()->Count(), 1);
    // The shop button comes with the gift's coins, not at the end.
    ui.App().RunFor(0.8);  // 4.85
    EXPECT_GT(Alpha(screen.ShopButtonCg), 0.5f);
    EXPECT_FALSE(screen.NextButton->Interactable());
    EXPECT_EQ(Count(ui, "CoinObtained"), 0);
    ui.App().RunFor(1.1);  // 5.95: the coins flew from 5.0, the last landing at 5.85
    // Five coins fly for a reward of 30, and each landing makes one sound. The balance label ends
    // at the saved 230, so the reward is not added a second time.
    EXPECT_EQ(Count(ui, "CoinObtained"), 5);
    EXPECT_EQ(ui.App().TextOf("LevelCompletedScreen/Content/TitleBar/Coins/Amount"), "230");
}

TEST_F(LevelCompletedScreenTest, ShowsTheWordOfAOneWordLevelAndTheCoinsEarned) {
    GameScreenFixture ui(_data.Path(), {.Animations = false});
    ui.Start();
    std::shared_ptr<Level> one = LevelWithWords(ui, 1);
    ASSERT_NE(one, nullptr);
    Complete(ui, one, 6, RewardInfo{1, 3, 30});
    ShowScreen(ui);
    LevelCompletedScreen& screen = ui.Completed();
    // With animations off the presentation is already over when Show returns, so no time has to
    // run before the texts are read.
    EXPECT_TRUE(screen.FinishedRendering());
    EXPECT_TRUE(screen.WordText->Owner().ActiveSelf());
    EXPECT_EQ(screen.WordText->GetText(), ToUtf8(one->Words.front().Value));
    EXPECT_TRUE(screen.EarnedCoinsPanel->ActiveSelf());
    EXPECT_EQ(screen.EarnedCoinsText->GetText(), "+6");
    // Without animations the gauge shows the state after the level at once.
    EXPECT_EQ(screen.RewardCounterText->GetText(), "1/3");
    EXPECT_FALSE(screen.GiftRewardPanelCg->Owner().ActiveSelf());
    EXPECT_EQ(screen.BannerText->Term(), "levelcompleted/level-completed");
    EXPECT_EQ(screen.NextButtonText->Term(), "common/levelnumberformat");
    // The button carries the number as a parameter of its localized term: after level 4 it would
    // offer level 5.
    EXPECT_EQ(screen.NextButtonText->Parameters(),
              (Localization::Parameters{{"VALUE", std::to_string(one->Number + 1)}}));

    // The shipped two-word answers are daily puzzles.
    std::shared_ptr<Level> two = ui.Game().CurrentDailyPuzzleLevel();
    ASSERT_NE(two, nullptr);
    Complete(ui, two, 0, std::nullopt);
    // The word count is checked only after Complete, which initializes the level.
    ASSERT_EQ(two->Words.size(), 2u);
    // The stored record has changed while the screen stays open. UpdateRender makes it read the
    // new one: two words hide the single-word text, and zero earned coins hide the coin panel.
    ui.Completed().UpdateRender();
    EXPECT_FALSE(screen.WordText->Owner().ActiveSelf());
    EXPECT_FALSE(screen.EarnedCoinsPanel->ActiveSelf());
}

TEST_F(LevelCompletedScreenTest, ADailyLevelHasNoGiftAndMovesOnWithNext) {
    GameScreenFixture ui(_data.Path(), {.Animations = false});
    ui.Start();
    std::shared_ptr<Level> daily = ui.Game().CurrentDailyPuzzleLevel();
    ASSERT_NE(daily, nullptr);
    Complete(ui, daily, 10, std::nullopt);
    ShowScreen(ui);
    LevelCompletedScreen& screen = ui.Completed();
    // The gift panel is checked by its opacity. With an empty reward it stays invisible even
    // though the other parts have reached their end state.
    EXPECT_FLOAT_EQ(Alpha(screen.RewardPanelCg), 0.0f);
    // A daily puzzle gets no NextLevel from Complete, so the button has no level number to offer
    // and shows the plain wording.
    EXPECT_EQ(screen.NextButtonText->Term(), "common/next");
    EXPECT_EQ(screen.TitleText->GetText(), "DECEMBER 23");
}

// Brings many texts onto one screen before measuring: the last level of a completed album, earned
// coins, a gift that is reached, and the thanks after a like. A frame runs after each change, so
// the measured texts are the ones now shown.
TEST_F(LevelCompletedScreenTest, GermanWordsFitTheirBoxes) {
    GameScreenFixture ui(_data.Path(), {.Animations = false, .Language = "de"});
    ui.Start();
    std::shared_ptr<Level> first = ui.AlbumLevel(1);
    Album& album = *first->Album;
    album.Progress.LevelsCompleted = album.Info.LevelCount;
    Complete(ui, album.Levels.back(), 6, RewardInfo{3, 3, 30});
    ShowScreen(ui);
    ui.App().RunFrame();
    ui.Completed().OnLikeLevel();  // the thanks
    ui.App().RunFrame();
    ExpectTextsFit(ui.Completed().Owner());
}

TEST_F(LevelCompletedScreenTest, TheLastLevelOfAnAlbumCompletesIt) {
    GameScreenFixture ui(_data.Path(), {.Animations = false});
    ui.Start();
    std::shared_ptr<Level> first = ui.AlbumLevel(1);
    Album& album = *first->Album;
    // The album counts as completed through its saved progress, so the count has to be raised to
    // the full number of levels before the screen is shown.
    album.Progress.LevelsCompleted = album.Info.LevelCount;
    Complete(ui, album.Levels.back(), 2, RewardInfo{1, 5, 50});
    ShowScreen(ui);
    EXPECT_EQ(ui.Completed().BannerText->Term(), "levelcompleted/album-completed");
    // There is no following level in the album, so the button falls back to the plain wording
    // instead of a number.
    EXPECT_EQ(ui.Completed().NextButtonText->Term(), "common/next");
}

TEST_F(LevelCompletedScreenTest, NextAndShopWaitForThePresentationRatingDoesNot) {
    GameScreenFixture ui(_data.Path(), {});
    ui.Start();
    std::shared_ptr<Level> level = ui.AlbumLevel(2);
    Complete(ui, level, 2, RewardInfo{2, 3, 30});
    std::shared_ptr<Level> next = ui.Game().CompletedLevelInfo()->NextLevel;
    ShowScreen(ui);
    // One second is well inside the presentation, which for a reward of 2 of 3 unlocks the next
    // button only at 3.0. Both presses are therefore dropped: the screen stays and the current
    // level does not move.
    ui.App().RunFor(1.0);
    LevelCompletedScreen& screen = ui.Completed();
    screen.OnNext();
    screen.OnShop();
    ui.App().RunFrames(2);
    EXPECT_EQ(ui.Screens().CurrentScreenId(), ScreenNames::LevelCompleted);
    EXPECT_EQ(ui.Game().CurrentLevel(), next);

    // Like and dislike act at any time; the thanks go after two seconds.
    screen.OnLikeLevel();
    EXPECT_FALSE(screen.LikeButton->ActiveSelf());
    EXPECT_FALSE(screen.RatePromptText->ActiveSelf());
    EXPECT_TRUE(screen.ThanksPanel->ActiveSelf());
    // Slightly more than the two seconds, so the check does not depend on the exact frame in which
    // the panel goes.
    ui.App().RunFor(2.1);
    EXPECT_FALSE(screen.ThanksPanel->ActiveSelf());

    ASSERT_TRUE(ui.App().RunUntil([&] { return screen.FinishedRendering(); }, 5.0));
    // Complete had already made the following level current. Going back to the finished one also
    // means the check below can pass only if OnNext really moves on.
    ui.Game().RestoreCurrentLevel(level);  // OnNextLevel needs the level it follows
    screen.OnNext();
    EXPECT_EQ(ui.Game().CurrentLevel(), next);
    EXPECT_GE(Count(ui, "CommonTap"), 2);
}

TEST_F(LevelCompletedScreenTest, ReachingTheDailyPuzzlesLevelAnnouncesIt) {
    GameScreenFixture ui(_data.Path(), {.Animations = false});
    ui.Start();
    auto& unlocked = AddStandIn<PopupNames::DailyPuzzleUnlocked>();
    // The completed count and the finished level are set separately and have to agree: 13
    // completed album levels go with level 13, which is one short of the announcement.
    SetCommonLevelsCompleted(ui.Game(), 13);
    Complete(ui, ui.AlbumLevel(13), 2, RewardInfo{1, 5, 50});
    ShowScreen(ui);
    EXPECT_EQ(unlocked.Shown, 0);
    ui.Completed().OnDislikeLevel();

    // The 14th album level reaches the daily puzzle's level 15.
    SetCommonLevelsCompleted(ui.Game(), 14);
    ui.MarkHintTipsShown();
    std::shared_ptr<Level> fourteenth = ui.AlbumLevel(14);
    ui.Play(fourteenth);
    // Playing the level must have created its scratch image; without this check the last
    // expectation could pass on a level that had none to release.
    ASSERT_NE(fourteenth->Progress->RenderTexture, nullptr);
    Complete(ui, fourteenth, 2, RewardInfo{2, 5, 50});
    ShowScreen(ui);
    EXPECT_EQ(unlocked.Shown, 1);
    // The level's scratch image is let go once the photo is uncovered.
    EXPECT_EQ(fourteenth->Progress->RenderTexture, nullptr);
}

TEST_F(LevelCompletedScreenTest, TheRatingPromptOpensRightBeforeNextCanBeUsed) {
    {
        // The inner block ends the first session before the second starts. Quit has to run while
        // the first fixture still exists, and the second fixture then opens the same folder as a
        // returning player.
        GameScreenFixture first(_data.Path(), {});
        first.Start();
        Engine::Quit();  // the first session ends and is written
    }
    GameScreenFixture ui(_data.Path(), {});
    ui.Start();
    auto& rate = AddStandIn<PopupNames::Rate>();
    ui.App().Clock().Advance(1000.0);  // a long second session
    // Checks the precondition on its own, so a missing popup further down points at the screen's
    // timing and not at the rules for asking.
    ASSERT_TRUE(RateController::Instance()->CanAskForRate());
    Complete(ui, ui.AlbumLevel(2), 2, RewardInfo{2, 3, 30});
    ShowScreen(ui);
    // The prompt is due when the next button becomes usable, at 3.0 for this reward. The checks
    // stand at 2.9 and 3.1.
    ui.App().RunFor(2.9);
    EXPECT_EQ(rate.Shown, 0);
    ui.App().RunFor(0.2);
    EXPECT_EQ(rate.Shown, 1);
}

class LevelCompletedLook : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelCompletedLook, AGiftPopsAndPays) {
    std::string language = GetParam();
    std::string before = Localization::Default().CurrentLanguageCode();
    // The language is switched before the fixture is created, so the game starts up in it. It is a
    // process-wide setting, and the last line of the test puts the earlier one back for the tests
    // that follow.
    Localization::Default().SetCurrentLanguageCode(language);
    TempDir data;
    GameScreenFixture ui(data.Path(), {.Render = true});
    ui.Start();
    SetCoins(ui.Game(), 336);
    std::shared_ptr<Level> level = ui.AlbumLevel(3);
    level->Initialize(ui.Game().GameSettings(), *LocalizationController::Instance());
    level->NewProgress();
    CompletedLevelInfo info(level);
    info.EarnedCoins = 6;
    info.RewardInfo = RewardInfo{3, 3, 30};
    // Index 3 is the fourth level, the one after level 3.
    info.NextLevel = level->Album->Levels[3];
    ui.Game().RestoreCompletedLevelInfo(info);
    ui.Game().RestoreCurrentLevel(info.NextLevel);
    ASSERT_TRUE(ui.App().RunUntil([&] { return !ui.Screens().IsBusy(); }, 2.0));
    ui.Screens().Show(ScreenNames::LevelCompleted, false, true, true);
    // The coins take off at 5.0 and the last lands at 5.85, so the picture catches them on their
    // way. The next run ends at 6.75, past the end of the sequence at 6.5.
    ui.App().RunFor(5.25);  // the gift has popped; its coins are flying
    EXPECT_TRUE(ui.App().IsVisible("LevelCompletedScreen/Content/GiftReward"));
    ui.App().Screenshot("level-completed-gift-" + language);
    ui.App().RunFor(1.5);
    EXPECT_TRUE(ui.Completed().FinishedRendering());
    // The rating row: its question in words and the two thumbs.
    EXPECT_TRUE(ui.App().IsVisible("LevelCompletedScreen/Content/RateLevel/Prompt"));
    EXPECT_TRUE(ui.App().IsVisible("LevelCompletedScreen/Content/RateLevel/Like/Icon"));
    ui.App().Screenshot("level-completed-end-" + language);
    Localization::Default().SetCurrentLanguageCode(before);
}

// The language is also part of the screenshot names, so the two runs do not overwrite each other's
// pictures.
INSTANTIATE_TEST_SUITE_P(Languages, LevelCompletedLook, ::testing::Values("en", "de"));

}  // namespace
}  // namespace pw
