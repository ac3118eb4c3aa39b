/*
 * Drives the game screen in a headless app and checks what a player would see or hear: titles,
 * popups, entrance timing, the idle nudge, sounds and texts that fit their boxes. Each test builds
 * its own GameScreenFixture over a temporary folder and calls Start before it opens a level, since
 * the controllers behind the Instance() calls are made by the fixture. Play runs until the screen
 * has settled, while Begin only starts the showing, so tests that look at the entrance or at
 * popups opening with it use Begin and step frames themselves. The GameScreenLook tests render as
 * well, and save a screenshot next to their checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/album.h"
#include "core/level.h"
#include "core/level_save.h"
#include "features/tutorial_controller.h"
#include "frame/popup.h"
#include "frame/popup_controller.h"
#include "gameplay_ui/game_screen_fixture.h"
#include "gameplay_ui/hint_button.h"
#include "gameplay_ui/praise_control.h"
#include "gameplay_ui/scratch_card.h"
#include "gameplay_ui/scratch_card_manager.h"
#include "gameplay_ui/scratch_progress_control.h"
#include "gameplay_ui/tutorial_control.h"
#include "gameplay_ui/tutorial_showcase_popup.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game_state.h"
#include "support/temp_dir.h"
#include "support/text_fit.h"

namespace pw {
namespace {

// Matches the exact name over the whole list the fake audio has kept, so a test either expects a
// total or takes a count first and compares against it later.
int Count(GameScreenFixture& ui, const std::string& sound) {
    auto& played = ui.Audio().PlayedSounds;
    return static_cast<int>(std::count(played.begin(), played.end(), sound));
}

// Registered under the wheel's popup id, so a request for that popup lands here and is counted. It
// does not close itself: the test has to call Hide.
class FortuneWheelStandIn : public Popup {
public:
    PopupNames Id() const override { return PopupNames::FortuneWheel; }
    int Shown = 0;
    void OnShowing(const std::optional<PopupData>&) override { ++Shown; }
};

class GameScreenTest : public ::testing::Test {
protected:
    // Belongs to the test object while the GameScreenFixture is a local of the test body, so the
    // folder outlives the game that uses it.
    TempDir _data;
};

TEST_F(GameScreenTest, TheWatchVideoButtonShowsFromTheSecondAlbumLevel) {
    GameScreenFixture ui(_data.Path(), {.Animations = false});
    ui.Start();
    // The fixture has already counted the lesson as one completed level, so the count is put back
    // to 0 before the level opens.
    SetCommonLevelsCompleted(ui.Game(), 0);  // the very first level
    ui.Play(ui.AlbumLevel(1));
    EXPECT_FALSE(ui.Screen().WatchAdButton->Owner().ActiveSelf());
    SetCommonLevelsCompleted(ui.Game(), 1);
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
    // The completed screen had to come in between, because the screen controller drops a request
    // for the screen that is already current. The true in second place marks this as a back
    // navigation.
    ui.Screens().Show(ScreenNames::Game, true, false, false);
    ui.App().RunFrames(2);
    EXPECT_TRUE(ui.Screen().FinishedRendering());
    EXPECT_EQ(Count(ui, "GameIntro"), 1);
    // The same level keeps its background; another one loads its own.
    EXPECT_EQ(ui.Screen().BackgroundLoads(), 1);
    ui.Play(ui.AlbumLevel(2));
    // One load for level 1, none for coming back to it, one for level 2.
    EXPECT_EQ(ui.Screen().BackgroundLoads(), 2);
}

TEST_F(GameScreenTest, TheEntranceStagesBoardHintsAndKeyboard) {
    GameScreenFixture ui(_data.Path(), {});
    ui.Start();
    // Not Play, which would run on until the entrance is over and leave nothing to observe.
    ui.Begin(ui.AlbumLevel(1));
    ui.App().RunFrame();  // rendered at the end of this frame
    CanvasGroup& hints = *ui.Screen().HintsPanelCg;
    EXPECT_FLOAT_EQ(hints.Alpha, 0.0f);
    // Half of the 0.7 s timeline. The next 0.4 s bring the total to 0.75 s, just past its end.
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
    // The start date sets the app's clock, which makes the daily level that of 18 December instead
    // of the fixture's default day.
    GameScreenFixture ui(_data.Path(), {.Animations = false,
                                        .Start = DateTime(2026, 12, 18, 9, 0, 0),
                                        .Language = GetParam().Language});
    ui.Start();
    std::shared_ptr<Level> daily = ui.Game().CurrentDailyPuzzleLevel();
    ASSERT_NE(daily, nullptr);
    ui.Begin(daily);
    ui.App().RunFrames(2);
    EXPECT_EQ(ui.Screen().TitleText->GetText(), GetParam().Expected);
}

// The last argument names each case by its language code, so a failure reads as "en" or "de"
// instead of a bare index.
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
    // Works byte by byte, so the expectation suits names without accented letters. The unsigned
    // char parameter matters: toupper is undefined for negative values, which a plain char may
    // hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_EQ(ui.Screen().TitleText->GetText(), name + " 3");
}

TEST_F(GameScreenTest, AnIdlePlayerIsNudgedTenToFifteenSecondsAfterTheLastTap) {
    GameScreenFixture ui(_data.Path(), {});
    ui.Start();
    SetCommonLevelsCompleted(ui.Game(), 8);  // every hint button shows
    ui.MarkHintTipsShown();
    ui.Play(ui.AlbumLevel(9));
    RectTransform& shuffle =
        *ui.Screen().GetHintButton(HintType::Shuffle)->Owner().GetRectTransform();
    // Taken once Play has settled, so the entrance can no longer shift the button away from this
    // reference.
    float rest = shuffle.AnchoredPosition().y;
    DateTime shown = ui.App().Clock().Now();
    // Half a unit is enough to tell a bounce from rounding. The same check serves both waits
    // below, so the button must be back at rest before the second one, or that wait would end at
    // once.
    auto moved = [&] { return std::fabs(shuffle.AnchoredPosition().y - rest) > 0.5f; };

    // Scratching is no activity: the nudge still comes.
    ScratchCard& card = *ui.Screen().ScratchProgressControl->Manager->Card;
    ui.App().Drag(std::string("GameScreen/Content/") + GameScreenFixture::ScratchLayerPath,
                  {200.0f, 0.0f}, 20);
    EXPECT_FALSE(card.IsScratching());
    ASSERT_TRUE(ui.App().RunUntil(moved, 20.0));
    double idle = ui.App().Clock().Now().SecondsSince(shown);
    EXPECT_GT(idle, 10.0);
    // The extra 0.1 s leaves room for the frames the button needs to move more than half a unit
    // once the nudge has begun.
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
    // Only the lower bound is checked here; the upper one is the 20 s limit of the wait above.
    EXPECT_GT(ui.App().Clock().Now().SecondsSince(tapped), 10.0);
}

TEST_F(GameScreenTest, WithoutAVideoTheNoticeShowsForThreeSecondsOnce) {
    GameScreenFixture ui(_data.Path(), {});
    ui.Start();
    SetCommonLevelsCompleted(ui.Game(), 1);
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
    // This makes 1.0 + 2.1 = 3.1 s since the first call, just past the three seconds. Had the
    // second call restarted the notice, only 2.1 s of it would have passed and it would still be
    // animating.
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
    // Has to be registered before the level begins, so that the popup controller knows it when the
    // screen looks for popups to open.
    PopupController::Instance()->AddPopup(wheel);
    SetCommonLevelsCompleted(ui.Game(), 10);  // the wheel is due, and so are tips
    ASSERT_EQ(FortuneWheelController::Instance()->GetAvailability(), Availability::Available);

    // Play would wait for the start-of-level popups to be over, and here the test itself has to
    // close them.
    ui.Begin(ui.AlbumLevel(11));
    ui.App().RunFrames(3);
    auto& showcase = *PopupController::Instance()->GetPopup<TutorialShowcasePopup>();
    ASSERT_EQ(PopupController::Instance()->CurrentPopup(), &showcase);
    // One showcase can hold several tips and OnClose moves on by one, so it is called until no
    // popup is left.
    while (PopupController::Instance()->IsShowingPopups())
        showcase.OnClose();
    EXPECT_TRUE(ui.Screen().FinishedRendering());
    EXPECT_EQ(wheel.Shown, 0);

    // Leaving and coming back makes a second showing. The tips have been seen by then, so the
    // wheel gets its turn.
    ui.Screens().Show(ScreenNames::LevelCompleted, false, false, false);
    ui.Screens().Show(ScreenNames::Game, true, false, false);
    ui.App().RunFrames(2);
    EXPECT_EQ(wheel.Shown, 1);
    // An open popup keeps the screen from counting as finished; hiding it completes the showing
    // without another frame.
    EXPECT_FALSE(ui.Screen().FinishedRendering());
    wheel.Hide();
    EXPECT_TRUE(ui.Screen().FinishedRendering());
}

TEST_F(GameScreenTest, ATipWithoutAnyButtonOpensNoPopup) {
    GameScreenFixture ui(_data.Path(), {.Animations = false});
    ui.Start();
    // After the lesson only the shuffle tip is due, and it lifts no button.
    ASSERT_EQ(ui.Game().Statistics().CommonLevelsCompleted, 1);
    ui.Begin(ui.AlbumLevel(1));
    ui.App().RunFrames(3);
    EXPECT_FALSE(PopupController::Instance()->IsShowingPopups());
    EXPECT_TRUE(ui.Screen().FinishedRendering());
    // It counts as seen.
    EXPECT_TRUE(
        TutorialController::Instance()->GetTutorialApplicableHints(*ui.AlbumLevel(1)).empty());
}

TEST_F(GameScreenTest, BackLeavesForTheMainMenuButNotOverAPopup) {
    GameScreenFixture ui(_data.Path(), {.Animations = false});
    ui.Start();
    SetCommonLevelsCompleted(ui.Game(), 2);
    ui.Begin(ui.AlbumLevel(3));
    ui.App().RunFrames(3);
    ASSERT_TRUE(PopupController::Instance()->IsShowingPopups());  // the hint tip
    // A baseline, because only the change matters: the count stays the same while the popup is up
    // and grows by one after it is hidden.
    int backs = Count(ui, "Back");
    ui.Screen().OnBack();
    EXPECT_EQ(Count(ui, "Back"), backs);
    PopupController::Instance()->HideCurrentPopup(false);
    ui.Screen().OnBack();
    EXPECT_EQ(Count(ui, "Back"), backs + 1);
}

// ---- Words that fit ---------------------------------------------------------------

TEST_F(GameScreenTest, TheLongestGermanWordsFitTheirBoxes) {
    GameScreenFixture ui(_data.Path(), {.Animations = false, .Language = "de"});
    ui.Start();
    SetCommonLevelsCompleted(ui.Game(), 19);
    ui.MarkHintTipsShown();
    // The longest album name, at a two-digit level.
    std::shared_ptr<Level> sweets;
    for (const auto& album : ui.Game().Albums()) {
        // Index 19 is the twentieth level, which gives the title its two digits and matches the 19
        // levels completed above.
        if (album->Id() == "Sweets") sweets = album->Levels.at(19);
    }
    ASSERT_NE(sweets, nullptr);
    ui.Play(sweets);
    GameScreen& screen = ui.Screen();
    screen.OnWatchAd();  // the no-video notice
    TutorialControl& tutorial = *screen.TutorialControl;
    // This is an ordinary level, so the lesson's overlay is switched on by hand to have its tip
    // measured.
    tutorial.Root->SetActive(true);
    tutorial.TutorialTip->Owner().SetActive(true);
    for (const char* term :
         {"tutorial/tapontheword", "tutorial/taptoremove", "tutorial/wrongword"}) {
        tutorial.TutorialTipText->SetTerm(term);
        // A frame runs between setting a term and measuring, so that the layout can follow the new
        // text.
        ui.App().RunFrame();
        ExpectTextsFit(screen.Owner());
    }
    PraiseControl& praise = *screen.PraiseControl;
    praise.PraiseRt->Owner().SetActive(true);
    // Goes through the control's own list, so a praise added there is measured too.
    for (const std::string& term : praise.PraiseTerms) {
        praise.PraiseLocalize->SetTerm(term);
        ui.App().RunFrame();
        ExpectTextsFit(praise.Owner());
    }

    auto& showcase = *PopupController::Instance()->GetPopup<TutorialShowcasePopup>();
    PopupController::Instance()->Show(
        PopupNames::TutorialShowcase,
        PopupData{std::vector<TutorialShowcaseRequest>{
            {{screen.GetHintButton(HintType::RemoveLetter)}, "tutorial/removeletterhint"},
            {{screen.RefillButtonShowcasedControl.Get()}, "tutorial/refilltip"}}});
    ui.App().RunFrame();
    ExpectTextsFit(showcase.Owner());
    // With two requests in the popup, the first close moves on to the refill tip, which is then
    // measured in turn.
    showcase.OnClose();
    ui.App().RunFrame();
    ExpectTextsFit(showcase.Owner());
}

// ---- The look --------------------------------------------------------------------
// Each writes a screenshot under TestApp::ScreenshotDir() of a state worth seeing.

class GameScreenLook : public ::testing::Test {
protected:
    // A player well into the game: every hint button shows, tips already seen.
    void PlayNinth(GameScreenFixture& ui) {
        ui.Start();
        SetCommonLevelsCompleted(ui.Game(), 8);
        // Must come before Play: an unseen tip would open its popup, and Play would wait for it
        // until its time ran out.
        ui.MarkHintTipsShown();
        ui.Play(ui.AlbumLevel(9));
    }

    TempDir _data;
};

TEST_F(GameScreenLook, FreshAlbumLevelAfterItsEntrance) {
    GameScreenFixture ui(_data.Path(), {.Render = true});
    PlayNinth(ui);
    ui.App().RunFor(1.0);
    EXPECT_TRUE(ui.App().IsVisible("GameScreen/Content/TitleBar/Title"));
    EXPECT_TRUE(ui.App().IsVisible("GameScreen/Content/Hints/WatchVideo/Button"));
    EXPECT_EQ(ui.Screen().ScratchProgressControl->GetActiveStars().size(), 3u);
    ui.App().Screenshot("game-fresh-level");
}

TEST_F(GameScreenLook, HalfScratchedWithAStarLost) {
    GameScreenFixture ui(_data.Path(), {.Render = true});
    PlayNinth(ui);
    LevelSave& save = *ui.Game().CurrentLevel()->Progress;
    // Short strokes, so that one stroke loses at most one star.
    ASSERT_TRUE(ui.ScratchUntil([&] { return save.RemainingStars <= 2; }, 60, 0.3f));
    ui.App().RunFor(0.5);
    // The strokes stop at two stars or fewer, so this exact check shows that no stroke took two
    // stars at once.
    EXPECT_EQ(save.RemainingStars, 2);
    EXPECT_EQ(ui.Screen().ScratchProgressControl->GetActiveStars().size(), 2u);
    ui.App().Screenshot("game-half-scratched");
}

TEST_F(GameScreenLook, AWrongWordFlashesRed) {
    GameScreenFixture ui(_data.Path(), {.Render = true});
    PlayNinth(ui);
    Word* word = ui.SelectedWord();
    ASSERT_NE(word, nullptr);
    // The word's tiles in reverse spell it wrong (the test level has no palindrome).
    for (int taps = 0; taps < 20 && word->GetCurrentLetterIndex() >= 0; ++taps) {
        // Takes the last tile that is still free. A tapped tile gets a PutIndex and is passed over
        // next time, so three tiles go last, middle, first.
        KeyboardLetter* pick = nullptr;
        for (auto it = word->KeyboardLetters.rbegin(); it != word->KeyboardLetters.rend(); ++it) {
            if (!it->HintUsed && it->PutIndex < 0) {
                pick = &*it;
                break;
            }
        }
        ASSERT_NE(pick, nullptr);
        ASSERT_TRUE(ui.App().Tap("GameScreen/Content/KeyboardArea/Keyboard/Key" +
                                 std::to_string(pick->Index)));
    }
    ASSERT_FALSE(word->IsSolved());
    // The sound belongs to the full wrong word, not to each tile, hence exactly one.
    EXPECT_EQ(Count(ui, "WrongWord"), 1);
    ui.App().RunFor(0.8);  // the flash ends on red while the word stays full
    ui.App().Screenshot("game-wrong-word");
}

TEST_F(GameScreenLook, ASolvedWordIsPraisedAndItsStarsFly) {
    GameScreenFixture ui(_data.Path(), {.Render = true});
    PlayNinth(ui);
    ui.TypeSelectedWord();
    // Solving the one selected word has to finish the level, so this relies on the ninth level
    // having no other word left.
    ASSERT_TRUE(ui.Game().IsLevelJustCompleted());
    ui.App().RunFor(0.6);
    EXPECT_TRUE(ui.Screen().PraiseControl->PraiseRt->Owner().ActiveSelf());
    ui.App().Screenshot("game-praise");
    ui.App().RunFor(1.2);  // the first star is on its way to the counter
    ui.App().Screenshot("game-stars-flying");
}

TEST_F(GameScreenLook, TheRefillButtonOnceTheGaugeIsEmpty) {
    GameScreenFixture ui(_data.Path(), {.Render = true});
    PlayNinth(ui);
    ScratchProgressControl& gauge = *ui.Screen().ScratchProgressControl;
    // Twice the default number of strokes, since the whole gauge has to run out and not just one
    // star's share.
    ASSERT_TRUE(ui.ScratchUntil([&] { return gauge.IsRefillButtonShown(); }, 120));
    ui.App().RunFor(0.5);
    EXPECT_FALSE(gauge.Manager->Card->InputEnabled());
    EXPECT_TRUE(gauge.GetActiveStars().empty());
    ui.App().Screenshot("game-refill");
}

TEST_F(GameScreenLook, TheLessonAtTapOnKeyboard) {
    GameScreenFixture ui(_data.Path(), {.Render = true, .NewPlayer = true});
    ui.Start();
    // The game may have opened on the lesson already. If not, the first album is taken directly,
    // because AlbumLevel skips the tutorial album.
    if (!ui.Game().CurrentLevel() || !ui.Game().CurrentLevel()->IsTutorial()) {
        ui.Begin(ui.Game().Albums().front()->Levels.front());
    }
    ASSERT_TRUE(ui.App().RunUntil([&] { return ui.Settled(); }, 5.0));
    TutorialController& lesson = *TutorialController::Instance();
    // ScratchUntil asks this before each stroke, so the overlay is drawn for the current stage
    // between strokes and the lesson can move on.
    ASSERT_TRUE(ui.ScratchUntil([&] {
        // As the lesson's flow asks the overlay for each stage.
        ui.Screen().TutorialControl->RenderCurrentStage();
        return lesson.CurrentStage() == TutorialStage::TapOnKeyboard;
    }));
    ui.Screen().TutorialControl->RenderCurrentStage();
    ui.App().RunFor(1.0);
    EXPECT_TRUE(ui.App().IsVisible("GameScreen/Content/Tutorial/Overlay/Finger/Hand"));
    ui.App().Screenshot("game-tutorial-tap-on-keyboard");
}
}  // namespace
}  // namespace pw
