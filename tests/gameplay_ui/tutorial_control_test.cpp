/*
 * Checks the two layers that point things out to the player: the overlay that leads through the
 * lesson level, and the popup that showcases hint buttons. Both work by raising a control's
 * sorting order above a dim and putting it back later, so most checks compare sorting orders
 * before and after a step. The overlay cases set a stage on the tutorial controller and have the
 * overlay render it. The popup cases send a list of requests through the popup controller, run a
 * frame so that the first one shows, and step on with OnClose.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "features/tutorial_controller.h"
#include "features/tutorial_showcase_request.h"
#include "frame/canvas_object.h"
#include "frame/popup_controller.h"
#include "gameplay_ui/dedicated_keyboard.h"
#include "gameplay_ui/game_screen_fixture.h"
#include "gameplay_ui/hint_button.h"
#include "gameplay_ui/showcased_control.h"
#include "gameplay_ui/tutorial_control.h"
#include "gameplay_ui/tutorial_showcase_popup.h"
#include "gameplay_ui/ui_controller.h"
#include "gameplay_ui/word_board.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "support/game_state.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

// Zero means the part rests in its normal place; a lifted part has
// UIController::LiftedSortingOrder.
int Order(const WeakRef<CanvasObject>& part) {
    return part->Canvas->SortingOrder;
}

// Returns the localization key and not the translated text, so the checks do not depend on the
// language.
std::string Tip(TutorialControl& control) {
    return control.TutorialTipText->Term();
}

void ExpectNear(Vector2 actual, std::optional<Vector2> expected) {
    // Stops here when there is no position, because the lines below dereference the optional.
    ASSERT_TRUE(expected.has_value());
    EXPECT_NEAR(actual.x, expected->x, 0.5f);
    EXPECT_NEAR(actual.y, expected->y, 0.5f);
}

class TutorialOverlayTest : public ::testing::Test {
protected:
    // The lesson level on the game screen, its overlay set up for the first stage.
    void PlayLesson(GameScreenFixture& ui) {
        ui.Start();
        ui.Game().PlayTutorial();
        // PlayTutorial may already have brought up the game screen; it is shown here only if that
        // did not happen.
        if (ui.Screens().CurrentScreenId() != ScreenNames::Game) {
            ui.Screens().Show(ScreenNames::Game, false, true, true);
        }
        // Waits for the entrance to end, five seconds at most, since the stages are checked on a
        // finished screen. A failure leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(ui.App().RunUntil([&] { return ui.Screen().FinishedRendering(); }, 5.0));
    }

    void Render(GameScreenFixture& ui, TutorialStage stage) {
        // The stage goes in first: RenderCurrentStage takes no argument and draws whatever the
        // controller holds at that moment.
        TutorialController::Instance()->SetCurrentStage(stage);
        ui.Screen().TutorialControl->RenderCurrentStage();
    }

    TempDir _data;
};

TEST_F(TutorialOverlayTest, WalksThroughTheLessonStages) {
    GameScreenFixture ui(_data.Path(), {.NewPlayer = true});
    PlayLesson(ui);
    TutorialControl& control = *ui.Screen().TutorialControl;
    Animator& finger = *control.FingerAnimator;
    ASSERT_EQ(TutorialController::Instance()->CurrentStage(), TutorialStage::ScratchToReveal);

    // Scratch: the photo and the tip over the dim, the finger rubbing on the photo.
    EXPECT_TRUE(control.IsVisible());
    EXPECT_EQ(Order(control.Photo), UIController::LiftedSortingOrder);
    EXPECT_EQ(Order(control.TutorialTip), UIController::LiftedSortingOrder);
    EXPECT_EQ(Order(control.DedicatedKeyboard), 0);
    EXPECT_EQ(Tip(control), "tutorial/scratchtoreveal");
    EXPECT_TRUE(control.FingerRt->Owner().ActiveSelf());
    EXPECT_EQ(finger.CurrentClip(), "Scratching");
    // Lets the layout and the finger settle before positions are compared in world coordinates.
    ui.App().RunFrames(2);
    ExpectNear(control.FingerRt->Position(), control.Photo->Rt->WorldRect().Center());
    EXPECT_TRUE(control.OverlayBackground->Owner().ActiveSelf());

    // Scratch more: only the words change; the finger keeps rubbing.
    Render(ui, TutorialStage::ScratchMore);
    EXPECT_EQ(Tip(control), "tutorial/scratchmore");
    EXPECT_EQ(finger.CurrentClip(), "Scratching");
    // Still one trigger after two scratching stages: the clip runs on and is not restarted when
    // only the tip changes.
    EXPECT_EQ(finger.TriggerCount("Scratching"), 1);
    EXPECT_EQ(Order(control.Photo), UIController::LiftedSortingOrder);

    // Attention moves from the photo to the keyboard, so one part has to drop back to 0 as the
    // other is lifted. The finger points at the first letter key.
    Render(ui, TutorialStage::TapOnKeyboard);
    EXPECT_EQ(Order(control.Photo), 0);
    EXPECT_EQ(Order(control.DedicatedKeyboard), UIController::LiftedSortingOrder);
    EXPECT_EQ(Tip(control), "tutorial/taptheletter");
    EXPECT_EQ(finger.CurrentClip(), "Pointing");
    ExpectNear(control.FingerRt->Position(), ui.Screen().DedicatedKeyboard->GetLetterPosition(0));

    // The word board takes over from the keyboard, and the finger points at the first letter of
    // the first word.
    Render(ui, TutorialStage::TapToRemove);
    EXPECT_EQ(Order(control.WordBoard), UIController::LiftedSortingOrder);
    EXPECT_EQ(Order(control.DedicatedKeyboard), 0);
    EXPECT_EQ(Tip(control), "tutorial/taptoremove");
    ExpectNear(control.FingerRt->Position(), ui.Screen().WordBoard->GetLetterPosition(0, 0));

    Render(ui, TutorialStage::TypeTheWord);
    EXPECT_EQ(Tip(control), "tutorial/trytotype");
    EXPECT_FALSE(control.FingerRt->Owner().ActiveSelf());
    // Long enough for the dim to fade out; its object is switched off only at the end of the fade.
    ui.App().RunFor(0.6);
    EXPECT_FALSE(control.OverlayBackground->Owner().ActiveSelf());
    // The lifted parts stay lifted.
    EXPECT_EQ(Order(control.WordBoard), UIController::LiftedSortingOrder);

    Render(ui, TutorialStage::WrongWord);
    EXPECT_EQ(Tip(control), "tutorial/wrongword");
    EXPECT_TRUE(control.FingerRt->Owner().ActiveSelf());
    EXPECT_EQ(finger.CurrentClip(), "Pointing");

    // Sorting orders drop back at once, while the overlay itself stays visible until its fade has
    // run, hence the wait before the last check.
    Render(ui, TutorialStage::StarsExplanation);
    EXPECT_EQ(Order(control.Photo), 0);
    EXPECT_EQ(Order(control.WordBoard), 0);
    EXPECT_EQ(Order(control.DedicatedKeyboard), 0);
    EXPECT_EQ(Order(control.TutorialTip), 0);
    ui.App().RunFor(0.6);
    EXPECT_FALSE(control.IsVisible());
}

TEST_F(TutorialOverlayTest, WithoutAnimationsEveryFadeEndsAtOnce) {
    GameScreenFixture ui(_data.Path(), {.Animations = false, .Vfx = false, .NewPlayer = true});
    PlayLesson(ui);
    TutorialControl& control = *ui.Screen().TutorialControl;
    // No time passes between the calls and the checks in this case, so a fade that still needed
    // frames would fail here.
    EXPECT_FLOAT_EQ(control.OverlayCg->Alpha, 1.0f);
    EXPECT_FLOAT_EQ(control.TutorialTip->Cg->Alpha, 1.0f);

    Render(ui, TutorialStage::TypeTheWord);
    EXPECT_FALSE(control.OverlayBackground->Owner().ActiveSelf());

    Render(ui, TutorialStage::Victory);
    EXPECT_FLOAT_EQ(control.TutorialTip->Cg->Alpha, 0.0f);
    EXPECT_FALSE(control.IsVisible());

    // The daily puzzle's word tip: no pointing animation without animations.
    int pointed = control.FingerAnimator->TriggerCount("Pointing");
    control.ShowSelectWordTutorial();
    EXPECT_TRUE(control.ShowingSelectWordTutorial);
    EXPECT_EQ(Tip(control), "tutorial/tapontheword");
    EXPECT_EQ(control.FingerAnimator->TriggerCount("Pointing"), pointed);
    control.HideTutorial();
    EXPECT_FALSE(control.ShowingSelectWordTutorial);
    EXPECT_FALSE(control.IsVisible());
    EXPECT_FLOAT_EQ(control.TutorialTip->Cg->Alpha, 0.0f);
}

TEST_F(TutorialOverlayTest, TheLessonLevelHasNoEntranceAndNoWayOut) {
    // Started without the new-player option, so the lesson is entered from an ordinary start.
    GameScreenFixture ui(_data.Path(), {});
    ui.Start();
    ui.Game().PlayTutorial();
    if (ui.Screens().CurrentScreenId() != ScreenNames::Game) {
        ui.Screens().Show(ScreenNames::Game, false, true, true);
    }
    // Rendered at the end of the showing frame, at once: no entrance timeline.
    ui.App().RunFrames(2);
    // Two frames are too few for an entrance timeline, so being finished by now shows that none
    // was played.
    EXPECT_TRUE(ui.Screen().FinishedRendering());
    EXPECT_FLOAT_EQ(ui.Screen().HintsPanelCg->Alpha, 1.0f);
    EXPECT_FALSE(ui.Screen().BackButtonContent->ActiveSelf());
    // Tries the screen's own back handler, the device's back button and the shop in a row; the
    // lesson has to swallow the three of them and stay on the game screen.
    ui.Screen().OnBack();
    ui.App().PressBack();
    ui.Screen().OnShop();  // before "type the word"
    ui.App().RunFrames(2);
    EXPECT_EQ(ui.Screens().CurrentScreenId(), ScreenNames::Game);
    // No hint tip and no wheel on the lesson level.
    EXPECT_FALSE(PopupController::Instance()->IsShowingPopups());
}

// ---- The showcase popup ---------------------------------------------------------------

class ShowcasePopupTest : public ::testing::Test {
protected:
    // The list travels as the popup's generic payload, and the popup has to check its type when it
    // opens.
    static void Show(const std::vector<TutorialShowcaseRequest>& requests) {
        PopupController::Instance()->Show(PopupNames::TutorialShowcase, PopupData{requests});
    }

    // Dereferences the controller's instance and the popup unchecked, so a GameScreenFixture must
    // be alive and started.
    static TutorialShowcasePopup& Popup() {
        return *PopupController::Instance()->GetPopup<TutorialShowcasePopup>();
    }

    TempDir _data;
};

TEST_F(ShowcasePopupTest, ShowsEachTipInTurnThenClosesWithEverythingBack) {
    GameScreenFixture ui(_data.Path(), {.Animations = false});
    ui.Start();
    GameScreen& screen = ui.Screen();
    HintButton* reveal = screen.GetHintButton(HintType::RevealLetter);
    HintButton* shuffle = screen.GetHintButton(HintType::Shuffle);
    HintButton* word = screen.GetHintButton(HintType::RevealWord);
    Show({{{}, "tutorial/shufflehint"},
          {{reveal, shuffle}, "tutorial/revealletterhint"},
          {{word}, "tutorial/revealwordhint"}});
    // The empty request is dropped; the first real one shows at the end of the frame.
    EXPECT_EQ(Popup().PendingRequests().size(), 2u);
    // Showing is put off to the end of the frame, so the two pending requests can be counted
    // before this call and the first tip appears only after it.
    ui.App().RunFrame();
    EXPECT_EQ(Popup().TipText->Term(), "tutorial/revealletterhint");
    EXPECT_EQ(reveal->SortingOrder(), UIController::ShowcasedSortingOrder);
    EXPECT_EQ(shuffle->SortingOrder(), UIController::ShowcasedSortingOrder);
    EXPECT_TRUE(reveal->ShowcaseObject->ActiveSelf());
    EXPECT_EQ(word->SortingOrder(), 0);

    // With animations off, closing one tip puts its buttons back and shows the next within the
    // same call, so no frame is run in between.
    Popup().OnClose();
    EXPECT_EQ(Popup().TipText->Term(), "tutorial/revealwordhint");
    // Compared with the button's own default and not with a fixed number, as that is the value the
    // popup must restore.
    EXPECT_EQ(reveal->SortingOrder(), reveal->DefaultSortingOrder);
    EXPECT_FALSE(reveal->ShowcaseObject->ActiveSelf());
    EXPECT_EQ(word->SortingOrder(), UIController::ShowcasedSortingOrder);

    // No request is left after the second one, so this call closes the popup itself.
    Popup().OnClose();
    EXPECT_FALSE(PopupController::Instance()->IsShowingPopups());
    for (HintButton* button : {reveal, shuffle, word}) {
        EXPECT_EQ(button->SortingOrder(), button->DefaultSortingOrder);
        EXPECT_FALSE(button->ShowcaseObject->ActiveSelf());
    }
}

TEST_F(ShowcasePopupTest, LiftsAbovePopupsThatTheSceneSortsHigher) {
    GameScreenFixture ui(_data.Path(), {.Animations = false});
    ui.Start();
    // Set before the popup opens. The usual showcase order would leave the button behind a popup
    // canvas sorted at 10, so it has to go one above it, to 11.
    Popup().Owner().GetComponentInParent<Canvas>()->SortingOrder = 10;
    HintButton* word = ui.Screen().GetHintButton(HintType::RevealWord);
    Show({{{word}, "tutorial/revealwordhint"}});
    ui.App().RunFrame();
    EXPECT_EQ(word->SortingOrder(), 11);
    Popup().OnClose();
    EXPECT_EQ(word->SortingOrder(), word->DefaultSortingOrder);
}

TEST_F(ShowcasePopupTest, WithNothingToShowItShowcasesNothing) {
    GameScreenFixture ui(_data.Path(), {.Animations = false});
    ui.Start();
    // A payload of another type must be treated as having no requests, without a crash or a
    // showcased control.
    PopupController::Instance()->Show(PopupNames::TutorialShowcase,
                                      PopupData{std::string("not requests")});
    ui.App().RunFrame();
    EXPECT_TRUE(Popup().ShowcasedControls().empty());
    Popup().OnClose();
    EXPECT_FALSE(PopupController::Instance()->IsShowingPopups());

    // Only empty requests: it closes itself once the frame ends.
    Show({{{}, "tutorial/shufflehint"}});
    ui.App().RunFrame();
    EXPECT_FALSE(PopupController::Instance()->IsShowingPopups());
}

TEST_F(ShowcasePopupTest, AMissingControlIsReportedAndTheTipCloses) {
    GameScreenFixture ui(_data.Path(), {.Animations = false});
    ui.Start();
    HintButton* reveal = ui.Screen().GetHintButton(HintType::RevealLetter);
    // Created before the popup opens so that the warning from the following frame is captured.
    LogCapture log;
    // The valid button comes first in the request, which checks that it too ends at its default
    // order when a later entry is null.
    Show({{{reveal, nullptr}, "tutorial/revealletterhint"}});
    ui.App().RunFrame();
    EXPECT_TRUE(log.HasWarning("Could not showcase the given control: "));
    EXPECT_FALSE(PopupController::Instance()->IsShowingPopups());
    EXPECT_EQ(reveal->SortingOrder(), reveal->DefaultSortingOrder);
}

TEST_F(ShowcasePopupTest, ShufflingDuringAHintTipClosesItAndShuffles) {
    GameScreenFixture ui(_data.Path(), {.Animations = false});
    ui.Start();
    // With two levels completed, level 3 is the next one to play, and its start opens a hint tip.
    SetCommonLevelsCompleted(ui.Game(), 2);
    ui.Begin(ui.AlbumLevel(3));
    ui.App().RunFrames(3);
    // Level 3 brings the reveal-letter tip.
    ASSERT_TRUE(PopupController::Instance()->IsShowingPopups());
    ASSERT_EQ(PopupController::Instance()->CurrentPopup(), &Popup());
    // The open tip holds back the end of the level's start, which the last check in this case
    // expects to be reached.
    EXPECT_FALSE(ui.Screen().FinishedRendering());
    // The baseline is taken before the tap, so a shuffle sound from the level's start would not be
    // counted as the effect of the button.
    int shuffles = static_cast<int>(
        std::count(ui.Audio().PlayedSounds.begin(), ui.Audio().PlayedSounds.end(), "Shuffle"));
    // A single tap has to do both things: close the tip and carry out the shuffle, seen here as
    // exactly one more sound.
    ASSERT_TRUE(ui.App().Tap("GameScreen/Content/Hints/Shuffle/Button"));
    EXPECT_FALSE(PopupController::Instance()->IsShowingPopups());
    EXPECT_EQ(std::count(ui.Audio().PlayedSounds.begin(), ui.Audio().PlayedSounds.end(), "Shuffle"),
              shuffles + 1);
    // The start-of-level popups are over: the level can be scratched.
    EXPECT_TRUE(ui.Screen().FinishedRendering());
}

}  // namespace
}  // namespace pw
