#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/album.h"
#include "core/level.h"
#include "core/level_save.h"
#include "features/tutorial_controller.h"
#include "frame/popup.h"
#include "frame/popup_controller.h"
#include "gameplay_ui/erase_progress.h"
#include "gameplay_ui/game_screen_fixture.h"
#include "gameplay_ui/level_completed_screen.h"
#include "gameplay_ui/scratch_card.h"
#include "gameplay_ui/scratch_card_manager.h"
#include "gameplay_ui/scratch_progress_control.h"
#include "gameplay_ui/tutorial_control.h"
#include "platform/engine/engine.h"
#include "platform/render/render_texture.h"
#include "platform/ui/rect_transform.h"
#include "support/game_state.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

const std::string Content = "GameScreen/Content/";

// The stars explanation belongs to the dialogs; this one closes at a tap and
// hands the lesson on, as that popup does.
class StarsExplanationStandIn : public Popup {
public:
    PopupNames Id() const override { return PopupNames::TutorialStarsExplanation; }
    void OnClosed() override { TutorialController::Instance()->OnShownStarsExplanation(); }
};

void AddStarsExplanation() {
    GameObject& object = GameObject::Create("StarsExplanationPopup");
    object.AddComponent<RectTransform>();
    PopupController::Instance()->AddPopup(object.AddComponent<StarsExplanationStandIn>());
}

// The lesson's flow tells the overlay to draw each new stage; the test draws it
// too, which changes nothing where the flow already has.
void DrawLesson(GameScreenFixture& ui) {
    ui.Screen().TutorialControl->RenderCurrentStage();
}

EraseProgress& Meter(GameScreenFixture& ui) {
    return *ui.Screen().ScratchProgressControl->Manager->Progress;
}

void SolveByTaps(GameScreenFixture& ui) {
    std::shared_ptr<Level> level = ui.Game().CurrentLevel();
    for (std::size_t i = 0; i < level->Words.size() && !level->IsCompleted(); ++i) {
        ui.TypeSelectedWord();
        if (::testing::Test::HasFatalFailure()) return;
        ui.App().RunFor(0.3);
    }
}

TEST(GameEndToEnd, TheLessonThenAnAlbumLevelToTheCompletedScreenAndOn) {
    TempDir data;
    GameScreenFixture ui(data.Path(), {.NewPlayer = true});
    ui.Start();
    AddStarsExplanation();
    GameController& game = ui.Game();
    TutorialController& tutorial = *TutorialController::Instance();

    // A new player starts on the lesson.
    if (!game.CurrentLevel() || !game.CurrentLevel()->IsTutorial()) game.PlayTutorial();
    if (ui.Screens().CurrentScreenId() != ScreenNames::Game) {
        ui.Screens().Show(ScreenNames::Game, false, true, true);
    }
    ASSERT_TRUE(ui.App().RunUntil([&] { return ui.Settled(); }, 5.0));
    ASSERT_TRUE(game.CurrentLevel()->IsTutorial());
    EXPECT_FALSE(tutorial.HasCompletedTutorial());
    EXPECT_EQ(tutorial.CurrentStage(), TutorialStage::ScratchToReveal);

    // Rub the picture until the lesson asks for letters.
    ASSERT_TRUE(ui.ScratchUntil([&] {
        DrawLesson(ui);
        return tutorial.CurrentStage() == TutorialStage::TapOnKeyboard;
    }));
    EXPECT_LT(Meter(ui).GetProgress(), 1.0f);

    // The first letter; the lesson then goes on one of its two ways.
    Word* word = ui.SelectedWord();
    ASSERT_NE(word, nullptr);
    ASSERT_TRUE(ui.App().Tap(Content + ui.KeyPath(word->Value[0])));
    DrawLesson(ui);
    if (tutorial.CurrentStage() == TutorialStage::TapToRemove) {
        ASSERT_TRUE(ui.App().Tap(Content + "BoardArea/WordBoard/Letter0"));
        DrawLesson(ui);
    }
    ASSERT_EQ(tutorial.CurrentStage(), TutorialStage::TypeTheWord);
    SolveByTaps(ui);
    ASSERT_TRUE(game.IsLevelJustCompleted());
    DrawLesson(ui);

    // The stars are explained, then the lesson's completed screen.
    ASSERT_TRUE(
        ui.App().RunUntil([] { return PopupController::Instance()->IsShowingPopups(); }, 3.0));
    PopupController::Instance()->HideCurrentPopup();
    ASSERT_TRUE(ui.App().RunUntil(
        [&] { return ui.Screens().CurrentScreenId() == ScreenNames::LevelCompleted; }, 10.0));
    ASSERT_TRUE(ui.App().RunUntil([&] { return ui.Completed().FinishedRendering(); }, 10.0));
    EXPECT_TRUE(ui.App().Tap("LevelCompletedScreen/Content/Next"));
    // The lesson's album has one level: next leads to the main menu.
    EXPECT_EQ(game.CurrentLevel(), nullptr);
    EXPECT_TRUE(tutorial.HasCompletedTutorial());

    // An album level, from the menu: scratch, spell, and on to the completed screen.
    ui.MarkHintTipsShown();
    std::shared_ptr<Level> first = ui.AlbumLevel(1);
    ui.Begin(first);
    ASSERT_TRUE(ui.App().RunUntil([&] { return ui.Settled(); }, 5.0));
    int coinsBefore = game.GameSave().Coins;
    ui.ScratchUntil([&] { return Meter(ui).GetProgress() < 0.95f; });
    SolveByTaps(ui);
    ASSERT_TRUE(first->IsCompleted());
    int earned = game.CompletedLevelInfo()->EarnedCoins;
    EXPECT_GT(earned, 0);
    ASSERT_TRUE(ui.App().RunUntil(
        [&] { return ui.Screens().CurrentScreenId() == ScreenNames::LevelCompleted; }, 10.0));
    // The stars flew to the counter before the screen came.
    EXPECT_EQ(ui.App().TextOf("GameScreen/Content/TitleBar/Coins/Amount"),
              std::to_string(coinsBefore + earned));
    ASSERT_TRUE(ui.App().RunUntil([&] { return ui.Completed().FinishedRendering(); }, 10.0));
    EXPECT_TRUE(ui.App().Tap("LevelCompletedScreen/Content/Next"));
    ASSERT_TRUE(ui.App().RunUntil([&] { return ui.Settled(); }, 5.0));
    EXPECT_EQ(ui.Screens().CurrentScreenId(), ScreenNames::Game);
    EXPECT_EQ(game.CurrentLevel(), ui.AlbumLevel(2));
}

TEST(GameEndToEnd, AScratchedLevelComesBackAsItWasAfterARestart) {
    TempDir data;
    std::shared_ptr<const Image> mask;
    float coverage = 0.0f;
    int stars = 0;
    float floor = 0.0f;
    {
        GameScreenFixture ui(data.Path(), {});
        ui.Start();
        ui.MarkHintTipsShown();
        SetCommonLevelsCompleted(ui.Game(), 1);
        ui.Play(ui.AlbumLevel(2));
        ScratchProgressControl& gauge = *ui.Screen().ScratchProgressControl;
        LevelSave& save = *ui.Game().CurrentLevel()->Progress;
        // Past the first star: the gauge below 0.7 of a 0.5 stretch.
        ASSERT_TRUE(ui.ScratchUntil([&] { return save.RemainingStars < 3; }));
        ui.App().RunFrames(2);
        coverage = Meter(ui).GetProgress();
        stars = save.RemainingStars;
        floor = save.ScratchMinFill;
        mask = std::make_shared<const Image>(save.RenderTexture->ReadPixels());
        EXPECT_EQ(static_cast<int>(gauge.GetActiveStars().size()), stars);
        Engine::Pause(true);  // the player leaves the game
    }

    GameScreenFixture ui(data.Path(), {});
    ui.Start();
    ui.MarkHintTipsShown();
    std::shared_ptr<Level> level = ui.AlbumLevel(2);
    ui.Play(level);
    LevelSave& save = *level->Progress;
    ASSERT_NE(save.RenderTexture, nullptr);
    Image restored = save.RenderTexture->ReadPixels();
    ASSERT_EQ(restored.Width(), mask->Width());
    ASSERT_EQ(restored.Height(), mask->Height());
    int different = 0;
    for (int y = 0; y < restored.Height(); ++y) {
        for (int x = 0; x < restored.Width(); ++x) {
            Pixel a = restored.GetPixel(x, y);
            Pixel b = mask->GetPixel(x, y);
            if (a.R != b.R || a.G != b.G || a.B != b.B || a.A != b.A) ++different;
        }
    }
    EXPECT_EQ(different, 0);
    EXPECT_FLOAT_EQ(Meter(ui).GetProgress(), coverage);
    EXPECT_EQ(save.RemainingStars, stars);
    EXPECT_FLOAT_EQ(save.ScratchMinFill, floor);
    EXPECT_EQ(static_cast<int>(ui.Screen().ScratchProgressControl->GetActiveStars().size()), stars);
}

}  // namespace
}  // namespace pw
