/*
 * Tests the scratch card, its erase meter and the rule that switches scratching on and off. The
 * fixture places one 400 by 400 surface at a fixed spot and feeds it pointer events; a frame has
 * to run before an event has any effect, and the number of stamps from that frame is what many
 * tests compare. The mask starts full at coverage 1 and falls towards 0 as stamps erase it. The
 * rule is first tested as a plain function over a set of conditions, and at the end on its timer
 * with a real level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "core/level.h"
#include "core/level_save.h"
#include "gameplay_ui/erase_progress.h"
#include "gameplay_ui/scratch_card.h"
#include "gameplay_ui/scratch_card_manager.h"
#include "platform/render/brush.h"
#include "platform/render/input_events.h"
#include "platform/render/render_texture.h"
#include "platform/services/culture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "support/log_capture.h"
#include "support/test_app.h"

namespace pw {
namespace {

constexpr Pixel White{255, 255, 255, 255};
// The surface: 400 x 400 picture pixels with its bottom-left corner at (100, 300)
// on the screen.
constexpr Vector2 SurfaceOrigin{100.0f, 300.0f};
constexpr float SurfaceSide = 400.0f;

class ScratchCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.CreateScene();
        RectTransform& canvas = RectTransform::Create("Canvas");
        canvas.Owner().AddComponent<Canvas>();
        RectTransform& frame = RectTransform::Create("Frame", canvas);
        // With anchors and pivot in the bottom-left corner, the anchored position is the surface's
        // own corner, so picture coordinates need only the origin added to become screen
        // coordinates.
        frame.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        frame.SetPivot({0.0f, 0.0f});
        frame.SetAnchoredPosition(SurfaceOrigin);
        frame.SetSizeDelta({SurfaceSide, SurfaceSide});
        manager = &ScratchCardManager::Create(frame);
        // The game's rule needs a level; these tests drive the switch themselves.
        manager->EnableRuleDelay = 1e6f;
        card = manager->Card;
        progress = manager->Progress;
    }

    void TearDown() override {
        // The input state is reached through a shared accessor, and the two-finger test changes
        // it. It is put back here for whichever test comes next.
        InputEvents::Current().SetTouchSupported(false);
        InputEvents::Current().SetMousePresent(true);
    }

    // Frames until the card has started and filled its first mask.
    void Start(ScratchCard::Quality quality = ScratchCard::Quality::High) {
        // The quality must be set first, because the mask made during these frames takes its size
        // from it.
        card->RenderTextureQuality = quality;
        app.RunFrames(2);
    }

    // Picture points count from the surface's bottom-left corner with y up. They are moved to the
    // screen and then converted to the design coordinates that pointer events carry.
    static Vector2 Design(Vector2 picture) {
        return EventSystem::ToDesign(SurfaceOrigin + picture);
    }
    // Only queues the event. Several can be pushed before a frame, which is how two fingers act at
    // the same time.
    void Push(PointerPhase phase, Vector2 picture, int finger = 0, bool mouse = true) {
        Vector2 at = Design(picture);
        InputEvents::Current().Push({phase, finger, mouse, at.x, at.y});
    }
    // One event, one frame; the stamps that frame drew.
    int Step(PointerPhase phase, Vector2 picture) {
        Push(phase, picture);
        app.RunFrame();
        return card->LastStampCount();
    }

    // Fetched anew on each call, since StartNew and SetScratchRenderTexture replace the texture.
    RenderTexture& Mask() { return *card->GetRenderTexture(); }

    TestApp app;
    ScratchCardManager* manager = nullptr;
    ScratchCard* card = nullptr;
    EraseProgress* progress = nullptr;
};

TEST_F(ScratchCardTest, MaskIsThePictureSizeDividedByTheQuality) {
    struct Case {
        ScratchCard::Quality Quality;
        int Side;
    };
    // The mask side is 400 divided by 1, 2 or 4. StartNew makes the texture at once, so its size
    // can be read without running a frame.
    for (Case c : {Case{ScratchCard::Quality::High, 400}, Case{ScratchCard::Quality::Medium, 200},
                   Case{ScratchCard::Quality::Low, 100}}) {
        card->RenderTextureQuality = c.Quality;
        card->StartNew();
        EXPECT_EQ(Mask().Width(), c.Side);
        EXPECT_EQ(Mask().Height(), c.Side);
    }
}

TEST_F(ScratchCardTest, ATapErasesExactlyOneStampUnderTheFinger) {
    Start();
    ASSERT_FLOAT_EQ(Mask().Coverage(), 1.0f);
    EXPECT_EQ(Step(PointerPhase::Down, {120.0f, 300.0f}), 1);
    // Held still, the finger erases nothing more; the release draws nothing.
    EXPECT_EQ(Step(PointerPhase::Stationary, {120.0f, 300.0f}), 0);
    app.RunFrames(3);
    EXPECT_EQ(Step(PointerPhase::Up, {120.0f, 300.0f}), 0);

    // The same stamp drawn by hand, centred where the finger was: picture y is
    // up, mask rows go down.
    RenderTexture expected(400, 400);
    // The reference mask starts white because that is the filled state; the erasing brush is then
    // applied once. Comparing whole images also shows any stray stamp elsewhere.
    expected.Clear(White);
    Vector2 brush = card->BrushSizeOnMask();
    // A picture y of 300 counted from the bottom is row 400 - 300 = 100 from the top.
    expected.DrawStamp({120.0f, 100.0f}, *card->Eraser, brush.x, brush.y);
    EXPECT_TRUE(Mask().ReadPixels() == expected.ReadPixels());
    EXPECT_LT(Mask().Coverage(), 1.0f);
}

TEST_F(ScratchCardTest, StampsAlongADragAreAQuarterOfTheBrushRadiusApart) {
    // The game's brush sets the spacing; a brush too small for that falls back
    // to the quality divisor.
    auto tiny = std::make_shared<Brush>(Brush::SoftRound(6));
    struct Case {
        ScratchCard::Quality Quality;
        bool Tiny;
        int Stamps;
    };
    const int gameSpacing = card->StampSpacing();
    // The fallback spacings used below are 1, 2 and 4. A game spacing above 4 keeps the two ways
    // of choosing it distinguishable by their stamp counts.
    ASSERT_GT(gameSpacing, 4);
    // Each drag is 100 picture pixels long. The game's brush gives the same count at high and low
    // quality, so its spacing does not depend on the mask size. The tiny brush gives 100, 50 and
    // 25 stamps, one for each 1, 2 or 4 pixels.
    for (Case c : {Case{ScratchCard::Quality::High, false, 100 / gameSpacing},
                   Case{ScratchCard::Quality::Low, false, 100 / gameSpacing},
                   Case{ScratchCard::Quality::High, true, 100},
                   Case{ScratchCard::Quality::Medium, true, 50},
                   Case{ScratchCard::Quality::Low, true, 25}}) {
        std::shared_ptr<const Brush> brush = manager->EraseTexture;
        if (c.Tiny) card->Eraser = tiny;
        card->RenderTextureQuality = c.Quality;
        card->StartNew();
        // The new mask is filled during this frame, before the finger goes down.
        app.RunFrame();
        Step(PointerPhase::Down, {100.0f, 200.0f});
        EXPECT_EQ(Step(PointerPhase::Move, {200.0f, 200.0f}), c.Stamps);
        Step(PointerPhase::Up, {200.0f, 200.0f});
        // Puts the game's brush back, since the card is reused by the next case.
        card->Eraser = brush;
    }
}

TEST_F(ScratchCardTest, SlowDragsAddUpOverFramesInsteadOfBeingLost) {
    Start(ScratchCard::Quality::Low);
    const int spacing = card->StampSpacing();
    EXPECT_EQ(Step(PointerPhase::Down, {100.0f, 200.0f}), 1);
    // Moves of one pixel a frame: none alone reaches the spacing, together
    // they stamp once per spacing.
    std::vector<int> stamps;
    // Two full spacings plus one extra pixel give exactly two stamps. The first spacing - 1 moves
    // must draw nothing, which shows that the distance is carried over from frame to frame and not
    // rounded up.
    for (int i = 1; i <= 2 * spacing + 1; ++i) {
        stamps.push_back(Step(PointerPhase::Move, {100.0f + static_cast<float>(i), 200.0f}));
    }
    EXPECT_EQ(std::count(stamps.begin(), stamps.begin() + spacing - 1, 0), spacing - 1);
    EXPECT_EQ(std::count(stamps.begin(), stamps.end(), 1), 2);
}

TEST_F(ScratchCardTest, RunningCoverageEqualsAFullRecountAfterARandomPath) {
    Start();
    // The fixed seed makes the path the same on each run.
    std::mt19937 random(17);
    // Points may lie up to 40 pixels outside the surface, so the path includes stamps cut off by
    // the edges, where the erased amount is harder to keep track of.
    std::uniform_real_distribution<float> inside(-40.0f, SurfaceSide + 40.0f);
    std::uniform_real_distribution<float> step(-60.0f, 60.0f);
    for (int stroke = 0; stroke < 6; ++stroke) {
        Vector2 at{inside(random), inside(random)};
        Step(PointerPhase::Down, at);
        for (int frame = 0; frame < 25; ++frame) {
            at = {std::clamp(at.x + step(random), -40.0f, SurfaceSide + 40.0f),
                  std::clamp(at.y + step(random), -40.0f, SurfaceSide + 40.0f)};
            Step(PointerPhase::Move, at);
        }
        Step(PointerPhase::Up, at);
    }
    float reported = progress->GetProgress();
    // Makes sure a good part was erased; a path that hardly touched the mask would make the
    // comparison trivial.
    ASSERT_LT(reported, 0.9f);
    // Exact equality is intended: the running value must not drift from a full count, however many
    // stamps were added.
    EXPECT_EQ(reported, Mask().RecountCoverage());
}

TEST_F(ScratchCardTest, TwoFingersScratchIndependently) {
    // Switches the input to touch before the card starts, so the events below, which are marked as
    // not coming from a mouse, are taken as fingers.
    InputEvents::Current().SetTouchSupported(true);
    InputEvents::Current().SetMousePresent(false);
    Start();
    Push(PointerPhase::Down, {80.0f, 80.0f}, 0, false);
    Push(PointerPhase::Down, {300.0f, 300.0f}, 1, false);
    app.RunFrame();
    EXPECT_EQ(card->LastStampCount(), 2);

    Push(PointerPhase::Up, {80.0f, 80.0f}, 0, false);
    Push(PointerPhase::Move, {300.0f, 340.0f}, 1, false);
    app.RunFrame();
    // Lifting the first finger draws nothing, so all stamps of this frame belong to the second
    // one's 40 pixel move. Were the two mixed up, the long way between them would add many more.
    EXPECT_EQ(card->LastStampCount(), 40 / card->StampSpacing());
    EXPECT_TRUE(card->IsScratching());
    // The lifted finger's place was stamped once, where it went down.
    Vector2 first = card->PictureToMask({80.0f, 80.0f});
    // An erased mask pixel is dark; below half brightness counts as scratched.
    EXPECT_LT(Mask().ReadPixels().GetPixel(static_cast<int>(first.x), static_cast<int>(first.y)).R,
              128);
}

TEST_F(ScratchCardTest, WithInputOffTouchesEraseNothingAndDragsReportTrying) {
    Start();
    int tries = 0;
    card->OnTryingToScratch = [&tries] { ++tries; };
    card->SetInputEnabled(false);
    // TapAt and DragAt take screen positions, so the surface's origin is added. The tap is not
    // reported as a try, which is why the count after both gestures is just the five drag moves.
    app.TapAt(SurfaceOrigin + Vector2{200.0f, 200.0f});
    // Five moves of 40 pixels: every one is a drag event past the threshold.
    app.DragAt(SurfaceOrigin + Vector2{50.0f, 200.0f}, {200.0f, 0.0f}, 5);
    EXPECT_EQ(tries, 5);
    EXPECT_FLOAT_EQ(Mask().Coverage(), 1.0f);

    card->SetInputEnabled(true);
    app.DragAt(SurfaceOrigin + Vector2{50.0f, 200.0f}, {200.0f, 0.0f}, 5);
    // With input on, the same drag erases and no longer reports a try, so the count stays where it
    // was.
    EXPECT_EQ(tries, 5);
    EXPECT_LT(Mask().Coverage(), 1.0f);
}

TEST_F(ScratchCardTest, AttachedMaskKeepsItsContentAndNewMasksAreFilled) {
    Start();
    auto kept = std::make_shared<RenderTexture>(400, 400);
    // Half grey is neither filled nor empty, so both a refill and a clear of the attached mask
    // would show.
    kept->Clear({128, 128, 128, 128});
    card->SetScratchRenderTexture(kept);
    app.RunFrames(2);
    EXPECT_EQ(card->GetRenderTexture(), kept);
    EXPECT_EQ(kept->ReadPixels().GetPixel(10, 10), (Pixel{128, 128, 128, 128}));

    std::shared_ptr<RenderTexture> fresh = card->StartNew();
    // A new mask is empty at first and is filled by the next frame. Code that reads its coverage
    // before then sees 0, as if all had been scratched away.
    EXPECT_FLOAT_EQ(fresh->Coverage(), 0.0f);
    app.RunFrame();
    EXPECT_FLOAT_EQ(fresh->Coverage(), 1.0f);

    std::shared_ptr<RenderTexture> own = card->StartNew();
    // Cancels the fill that StartNew has scheduled, so the mask stays empty after the frame until
    // FillInstantly is called.
    card->SetClearRenderTextureState(false);
    app.RunFrame();
    EXPECT_FLOAT_EQ(own->Coverage(), 0.0f);
    card->FillInstantly();
    EXPECT_FLOAT_EQ(own->Coverage(), 1.0f);
}

TEST_F(ScratchCardTest, MeterReportsOnlyWhileAFingerScratchesWithInputOn) {
    Start();
    std::vector<float> reports;
    progress->OnProgress += [&reports](float coverage) { reports.push_back(coverage); };
    app.RunFrames(3);
    EXPECT_TRUE(reports.empty());

    Step(PointerPhase::Down, {200.0f, 200.0f});
    Step(PointerPhase::Move, {260.0f, 200.0f});
    // One report for each frame with a finger at work, and the second is smaller because coverage
    // is what remains of the layer.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_GT(reports[0], reports[1]);
    EXPECT_EQ(progress->GetProgress(), Mask().Coverage());
    Step(PointerPhase::Up, {260.0f, 200.0f});

    card->SetInputEnabled(false);
    reports.clear();
    Step(PointerPhase::Down, {100.0f, 100.0f});
    Step(PointerPhase::Up, {100.0f, 100.0f});
    EXPECT_TRUE(reports.empty());
    // A direct call reports once even with input off; only the automatic reports depend on a
    // scratching finger.
    progress->UpdateProgress();
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(ScratchCardTest, AFullyScratchedLayerDoesNotStopTheNextOneReporting) {
    Start();
    int completed = 0;
    std::vector<float> reports;
    progress->OnCompleted += [&completed](float) { ++completed; };
    progress->OnProgress += [&reports](float coverage) { reports.push_back(coverage); };
    card->ClearInstantly();
    progress->UpdateProgress();
    // The second update finds the same cleared mask and must repeat neither the completion nor the
    // progress report.
    progress->UpdateProgress();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(reports, std::vector<float>{0.0f});

    card->StartNew();
    // The fill is done by hand here, so the scheduled one is cancelled. Otherwise the next frame
    // would fill the mask again in the same frame as the stamp.
    card->SetClearRenderTextureState(false);
    card->FillInstantly();
    reports.clear();
    Step(PointerPhase::Down, {200.0f, 200.0f});
    ASSERT_EQ(reports.size(), 1u);
    // Strictly between 0 and 1: the new layer has lost one stamp, and the finished state of the
    // previous layer is not carried over.
    EXPECT_LT(reports[0], 1.0f);
    EXPECT_GT(reports[0], 0.0f);
}

TEST_F(ScratchCardTest, SurfaceWithoutARectangleLogsAndErasesNothing) {
    LogCapture log;
    // This object has no rectangle, so the card cannot find a picture size. It logs one error, its
    // size stays zero and its mask is not created, yet later input still runs through it without
    // effect.
    ScratchCard& bare = GameObject::Create("Bare").AddComponent<ScratchCard>();
    bare.Eraser = card->Eraser;
    app.RunFrame();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Neither a renderer nor a UI rectangle"), std::string::npos);
    EXPECT_EQ(bare.ImageSize().x, 0.0f);
    EXPECT_FALSE(bare.GetRenderTexture()->IsCreated());
    Step(PointerPhase::Down, {200.0f, 200.0f});
    EXPECT_EQ(bare.LastStampCount(), 0);
}

// ---- The scratch-enable rule -------------------------------------------------

struct RuleCase {
    const char* Name;
    void (*Break)(ScratchCardManager::EnableConditions&);
    int FailingTest;
};

// Sets only the conditions whose defaults would not pass. Popups, terms, completion and the
// tutorial fields keep their defaults, and the assertion in the rule test confirms that the whole
// set is allowed.
ScratchCardManager::EnableConditions Passing() {
    ScratchCardManager::EnableConditions c;
    c.LoaderExists = true;
    c.LoaderHasLoaded = true;
    c.HasCurrentScreen = true;
    c.CurrentScreenIsGame = true;
    c.GameScreenFinishedRendering = true;
    c.HasLevel = true;
    c.HasLevelSave = true;
    c.Gauge = 0.4f;
    return c;
}

class ScratchRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ScratchRuleTest, FirstFailingTestSwitchesScratchingOff) {
    ScratchCardManager::EnableConditions c = Passing();
    // Starting from an allowed set means that whatever fails afterwards was caused by the case's
    // own change.
    ASSERT_TRUE(ScratchCardManager::IsScratchingAllowed(c));
    GetParam().Break(c);
    EXPECT_EQ(ScratchCardManager::FirstFailingTest(c), GetParam().FailingTest);
}

INSTANTIATE_TEST_SUITE_P(
    SevenTests, ScratchRuleTest,
    ::testing::Values(RuleCase{"LoaderStillLoading", [](auto& c) { c.LoaderHasLoaded = false; }, 1},
                      RuleCase{"NoLoaderIsFine",
                               [](auto& c) {
                                   c.LoaderExists = false;
                                   c.LoaderHasLoaded = false;
                               },
                               0},
                      RuleCase{"PopupShowing", [](auto& c) { c.ShowingPopups = true; }, 2},
                      RuleCase{"TermsNotAccepted", [](auto& c) { c.TermsAccepted = false; }, 3},
                      RuleCase{"OtherScreen", [](auto& c) { c.CurrentScreenIsGame = false; }, 4},
                      RuleCase{"GameScreenStillRendering",
                               [](auto& c) { c.GameScreenFinishedRendering = false; }, 4},
                      RuleCase{"NoScreenYetIsFine",
                               [](auto& c) {
                                   c.HasCurrentScreen = false;
                                   c.CurrentScreenIsGame = false;
                               },
                               0},
                      RuleCase{"NoLevel", [](auto& c) { c.HasLevel = false; }, 5},
                      RuleCase{"LevelCompleted", [](auto& c) { c.LevelCompleted = true; }, 5},
                      RuleCase{"LevelWithoutSave", [](auto& c) { c.HasLevelSave = false; }, 5},
                      RuleCase{"TutorialStageWithoutScratching",
                               [](auto& c) {
                                   c.IsTutorialLevel = true;
                                   c.TutorialStageAllowsScratching = false;
                               },
                               6},
                      RuleCase{"StageOnlyMattersOnTheTutorialLevel",
                               [](auto& c) { c.TutorialStageAllowsScratching = false; }, 0},
                      RuleCase{"GaugeEmpty", [](auto& c) { c.Gauge = 0.0f; }, 7},
                      RuleCase{"GaugeBelowEmpty", [](auto& c) { c.Gauge = -0.01f; }, 7},
                      RuleCase{"EarliestFailureWins",
                               [](auto& c) {
                                   c.Gauge = 0.0f;
                                   c.ShowingPopups = true;
                                   c.LevelCompleted = true;
                               },
                               2}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ScratchRuleStages, TutorialLevelScratchesOnlyInItsScratchAndTypeStages) {
    // Goes through the stage values 0 to 9 by number, so the stages that forbid scratching are
    // checked as well as the three that allow it. The number is printed when one fails.
    for (int value = 0; value <= 9; ++value) {
        auto stage = static_cast<TutorialStage>(value);
        bool expected = stage == TutorialStage::ScratchToReveal ||
                        stage == TutorialStage::ScratchMore || stage == TutorialStage::TypeTheWord;
        EXPECT_EQ(ScratchCardManager::StageAllowsScratching(stage), expected) << value;
    }
}

TEST_F(ScratchCardTest, RuleRunsFiveSecondsAfterStartThenEverySecond) {
    auto& game = GameObject::Create("GameController").AddComponent<GameController>();
    game.SetEnabled(false);  // no start-up loading: the test hands it a level
    GameSettings settings;
    settings.CommonLevelStarPositions = {0.25f, 0.5f, 0.75f};
    auto level = Level::NewCommonLevel(nullptr, 1);
    level->Initialize(settings, LevelData{{{U"CAT", U"CATS"}}}, Culture::Invariant());
    level->NewProgress();
    game.RestoreCurrentLevel(level);

    // Set before the first frame, while the card's start still lies ahead, and replaces the very
    // long delay from SetUp.
    manager->EnableRuleDelay = 5.0f;
    app.RunFrames(2);
    progress->UpdateProgress();
    // Input is switched off by hand, so that finding it on later can only be the rule's doing. The
    // scene has no loader and no current screen, and the rule accepts both.
    card->SetInputEnabled(false);
    // Still short of five seconds, even with the frames run before. The next 0.2 seconds cross the
    // mark and the rule runs for the first time.
    app.RunFor(4.9);
    EXPECT_FALSE(card->InputEnabled());
    app.RunFor(0.2);
    EXPECT_TRUE(card->InputEnabled());

    // Without a current level the rule fails at test 5. It runs once a second, so waiting one
    // second is enough for the change to be noticed, in both directions.
    game.RestoreCurrentLevel(nullptr);
    app.RunFor(1.0);
    EXPECT_FALSE(card->InputEnabled());
    game.RestoreCurrentLevel(level);
    app.RunFor(1.0);
    EXPECT_TRUE(card->InputEnabled());
}

}  // namespace
}  // namespace pw
