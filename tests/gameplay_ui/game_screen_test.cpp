#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/album.h"
#include "core/level.h"
#include "frame/popup.h"
#include "frame/popup_controller.h"
#include "gameplay_ui/game_screen_fixture.h"
#include "gameplay_ui/hint_button.h"
#include "gameplay_ui/scratch_card.h"
#include "gameplay_ui/scratch_card_manager.h"
#include "gameplay_ui/scratch_progress_control.h"
#include "gameplay_ui/tutorial_showcase_popup.h"
#include "persistence/level_save.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

int Count(GameScreenFixture& ui, const std::string& sound) {
    auto& played = ui.Audio().PlayedSounds;
    return static_cast<int>(std::count(played.begin(), played.end(), sound));
}

class FortuneWheelStandIn : public Popup {
public:
    PopupNames Id() const override { return PopupNames::FortuneWheel; }
    int Shown = 0;
    void OnShowing(const std::optional<PopupData>&) override { ++Shown; }
};

class GameScreenTest : public ::testing::Test {
protected:
    TempDir _data;
};

TEST_F(GameScreenTest, TheWatchVideoButtonShowsFromTheSecondAlbumLevel) {
    GameScreenFixture ui(_data.Path(), {.Animations = false});
    ui.Start();
    ui.Play(ui.AlbumLevel(1));
    EXPECT_FALSE(ui.Screen().WatchAdButton->Owner().ActiveSelf());
    ui.Game().Statistics.CommonLevelsCompleted = 1;
    ui.Play(ui.AlbumLevel(2));
    EXPECT_TRUE(ui.Screen().WatchAdButton->Owner().ActiveSelf());
    EXPECT_EQ(ui.Screen().WatchAdPriceText->GetText(), "+50");
}

TEST_F(GameScreenTest, StartingALevelPlaysTheIntroComingBackDoesNot) {
    GameScreenFixture ui(_data.Path(), {.Animations = false});
    ui.Start();
    std::shared_ptr<Level> level = ui.AlbumLevel(1);
    ui.Play(level);
    EXPECT_EQ(Count(ui, "GameIntro"), 1);
    EXPECT_EQ(ui.Screen().BackgroundLoads(), 1);

    // As from the shop: a back navigation to the same level.
    ui.Screens().Show(ScreenNames::LevelCompleted, false, false, false);
    ui.Screens().Show(ScreenNames::Game, true, false, false);
    ui.App().RunFrames(2);
    EXPECT_TRUE(ui.Screen().FinishedRendering());
    EXPECT_EQ(Count(ui, "GameIntro"), 1);
    // The same level keeps its background; another one loads its own.
    EXPECT_EQ(ui.Screen().BackgroundLoads(), 1);
    ui.Play(ui.AlbumLevel(2));
    EXPECT_EQ(ui.Screen().BackgroundLoads(), 2);
}

TEST_F(GameScreenTest, TheEntranceStagesBoardHintsAndKeyboard) {
    GameScreenFixture ui(_data.Path(), {});
    ui.Start();
    ui.Begin(ui.AlbumLevel(1));
    ui.App().RunFrame();  // rendered at the end of this frame
    CanvasGroup& hints = *ui.Screen().HintsPanelCg;
    EXPECT_FLOAT_EQ(hints.Alpha, 0.0f);
    ui.App().RunFor(0.35);
    EXPECT_FALSE(ui.Screen().FinishedRendering());
    ui.App().RunFor(0.4);  // the timeline ends at 0.7 s
    EXPECT_FLOAT_EQ(hints.Alpha, 1.0f);
    EXPECT_TRUE(ui.Screen().FinishedRendering());
    ScratchCard* card = ui.Screen().ScratchProgressControl->Manager->Card;
    EXPECT_TRUE(card->InputEnabled());
}

struct TitleCase {
    const char* Language;
    const char* Expected;
};

class DailyTitle : public GameScreenTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(DailyTitle, IsTodaysDateInTheGameLanguage) {
    GameScreenFixture ui(_data.Path(), {.Animations = false,
                                        .Start = DateTime(2026, 12, 18, 9, 0, 0),
                                        .Language = GetParam().Language});
    ui.Start();
    std::shared_ptr<Level> daily = ui.Game().CurrentDailyPuzzleLevel;
    ASSERT_NE(daily, nullptr);
    ui.Begin(daily);
    ui.App().RunFrames(2);
    EXPECT_EQ(ui.Screen().TitleText->GetText(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Languages, DailyTitle,
                         ::testing::Values(TitleCase{"en", "DECEMBER 18"},
                                           TitleCase{"de", "18. DEZEMBER"}),
                         [](const auto& info) { return std::string(info.param.Language); });

TEST_F(GameScreenTest, AnAlbumLevelsTitleIsItsAlbumAndNumber) {
    GameScreenFixture ui(_data.Path(), {.Animations = false});
    ui.Start();
    std::shared_ptr<Level> level = ui.AlbumLevel(3);
    ui.Play(level);
    std::string name = level->Album->Name();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_EQ(ui.Screen().TitleText->GetText(), name + " 3");
}

TEST_F(GameScreenTest, AnIdlePlayerIsNudgedTenToFifteenSecondsAfterTheLastTap) {
    GameScreenFixture ui(_data.Path(), {});
    ui.Start();
    ui.Game().Statistics.CommonLevelsCompleted = 8;  // every hint button shows
    ui.MarkHintTipsShown();
    ui.Play(ui.AlbumLevel(9));
    RectTransform& shuffle =
        *ui.Screen().GetHintButton(HintType::Shuffle)->Owner().GetRectTransform();
    float rest = shuffle.AnchoredPosition().y;
    DateTime shown = ui.App().Clock().Now();
    auto moved = [&] { return std::fabs(shuffle.AnchoredPosition().y - rest) > 0.5f; };

    // Scratching is no activity: the nudge still comes.
    ScratchCard& card = *ui.Screen().ScratchProgressControl->Manager->Card;
    ui.App().Drag(std::string("GameScreen/Content/") + GameScreenFixture::ScratchLayerPath,
                  {200.0f, 0.0f}, 20);
    EXPECT_FALSE(card.IsScratching());
    ASSERT_TRUE(ui.App().RunUntil(moved, 20.0));
    double idle = ui.App().Clock().Now().SecondsSince(shown);
    EXPECT_GT(idle, 10.0);
    EXPECT_LE(idle, 15.1);
    // A bounce of four legs puts the button back where it was.
    ui.App().RunFor(0.5);
    EXPECT_FLOAT_EQ(shuffle.AnchoredPosition().y, rest);

    // A tap on a tile is activity: nothing for the next ten seconds.
    Word* word = ui.SelectedWord();
    ASSERT_NE(word, nullptr);
    ASSERT_TRUE(ui.App().Tap("GameScreen/Content/" + ui.KeyPath(word->Value[0])));
    DateTime tapped = ui.App().Clock().Now();
    ASSERT_TRUE(ui.App().RunUntil(moved, 20.0));
    EXPECT_GT(ui.App().Clock().Now().SecondsSince(tapped), 10.0);
}

TEST_F(GameScreenTest, WithoutAVideoTheNoticeShowsForThreeSecondsOnce) {
    GameScreenFixture ui(_data.Path(), {});
    ui.Start();
    ui.Game().Statistics.CommonLevelsCompleted = 1;
    ui.Play(ui.AlbumLevel(2));
    GameScreen& screen = ui.Screen();
    CanvasGroup& notice = *screen.VideoNotAvailableNotice;
    EXPECT_FALSE(notice.Owner().ActiveSelf());
    screen.OnWatchAd();
    EXPECT_TRUE(notice.Owner().ActiveSelf());
    EXPECT_TRUE(screen.IsNoVideoNoticeAnimating());
    ui.App().RunFor(1.0);
    EXPECT_FLOAT_EQ(notice.Alpha, 1.0f);
    screen.OnWatchAd();  // a tap during the notice does not restart it
    ui.App().RunFor(2.1);
    EXPECT_FALSE(screen.IsNoVideoNoticeAnimating());
    EXPECT_FLOAT_EQ(notice.Alpha, 0.0f);
    // And it plays again after.
    screen.OnWatchAd();
    ui.App().RunFor(0.6);
    EXPECT_FLOAT_EQ(notice.Alpha, 1.0f);
}

TEST_F(GameScreenTest, AHintTipComesBeforeTheWheelWhichWaitsForTheNextShowing) {
    GameScreenFixture ui(_data.Path(), {.Animations = false});
    ui.Start();
    GameObject& holder = GameObject::Create("FortuneWheelPopup");
    holder.AddComponent<RectTransform>();
    auto& wheel = holder.AddComponent<FortuneWheelStandIn>();
    PopupController::Instance()->AddPopup(wheel);
    ui.Game().Statistics.CommonLevelsCompleted = 10;  // the wheel is due, and so are tips
    ASSERT_EQ(FortuneWheelController::Instance()->GetAvailability(), Availability::Available);

    ui.Begin(ui.AlbumLevel(11));
    ui.App().RunFrames(3);
    auto& showcase = *PopupController::Instance()->GetPopup<TutorialShowcasePopup>();
    ASSERT_EQ(PopupController::Instance()->CurrentPopup(), &showcase);
    while (PopupController::Instance()->IsShowingPopups())
        showcase.OnClose();
    EXPECT_TRUE(ui.Screen().FinishedRendering());
    EXPECT_EQ(wheel.Shown, 0);

    ui.Screens().Show(ScreenNames::LevelCompleted, false, false, false);
    ui.Screens().Show(ScreenNames::Game, true, false, false);
    ui.App().RunFrames(2);
    EXPECT_EQ(wheel.Shown, 1);
    EXPECT_FALSE(ui.Screen().FinishedRendering());
    wheel.Hide();
    EXPECT_TRUE(ui.Screen().FinishedRendering());
}

TEST_F(GameScreenTest, BackLeavesForTheMainMenuButNotOverAPopup) {
    GameScreenFixture ui(_data.Path(), {.Animations = false});
    ui.Start();
    ui.Game().Statistics.CommonLevelsCompleted = 2;
    ui.Begin(ui.AlbumLevel(3));
    ui.App().RunFrames(3);
    ASSERT_TRUE(PopupController::Instance()->IsShowingPopups());  // the hint tip
    int backs = Count(ui, "Back");
    ui.Screen().OnBack();
    EXPECT_EQ(Count(ui, "Back"), backs);
    PopupController::Instance()->HideCurrentPopup(false);
    ui.Screen().OnBack();
    EXPECT_EQ(Count(ui, "Back"), backs + 1);
}

// ---- The look --------------------------------------------------------------------

TEST(GameScreenLook, FreshAlbumLevelAfterItsEntrance) {
    TempDir data;
    GameScreenFixture ui(data.Path(), {.Render = true});
    ui.Start();
    ui.Game().Statistics.CommonLevelsCompleted = 8;
    ui.MarkHintTipsShown();
    ui.Play(ui.AlbumLevel(9));
    ui.App().RunFor(1.0);
    EXPECT_TRUE(ui.App().IsVisible("GameScreen/Content/TitleBar/Title"));
    EXPECT_TRUE(ui.App().IsVisible("GameScreen/Content/Hints/WatchVideo/Button"));
    ui.App().Screenshot("game-fresh-level");
}

}  // namespace
}  // namespace pw
