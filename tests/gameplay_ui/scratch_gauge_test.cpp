/*
 * Checks the path from a scratched mask to the gauge, the stars, the refill button and scratch
 * input. The fixture builds a small scene with two bare screens and a real scratch area, and each
 * case shows a level in it through Play or Show. ScratchTo then rewrites the mask and calls
 * UpdateProgress, after which the cases read the gauge, the remaining stars and the popped
 * indices. The helpers Mask and Stars read the fixture's level member, so that member has to be
 * set before they are called. The last test checks a static function and needs no scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "core/album.h"
#include "core/album_data.h"
#include "core/game_controller.h"
#include "core/level.h"
#include "core/level_save.h"
#include "features/tutorial_controller.h"
#include "frame/screen.h"
#include "frame/screen_controller.h"
#include "gameplay_ui/erase_progress.h"
#include "gameplay_ui/gauge_star.h"
#include "gameplay_ui/scratch_area_layout.h"
#include "gameplay_ui/scratch_card.h"
#include "gameplay_ui/scratch_card_manager.h"
#include "gameplay_ui/scratch_progress_control.h"
#include "persistence/level_save_document.h"
#include "platform/render/input_events.h"
#include "platform/render/mask_writer.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture_utils.h"
#include "platform/services/culture.h"
#include "platform/services/paths.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/game_state.h"
#include "support/temp_dir.h"
#include "support/test_app.h"

namespace pw {
namespace {

// Stands in for the game screen: the gauge only asks which screen is current.
class PlainGameScreen : public Screen {
public:
    ScreenNames Id() const override { return ScreenNames::Game; }
};

// Somewhere else to go, so that a case can leave the game screen and watch scratch input switch
// off.
class PlainShopScreen : public Screen {
public:
    ScreenNames Id() const override { return ScreenNames::Shop; }
};

// A mask whose first `erased` pixels (row by row) are scratched away.
Image PartlyErased(int width, int height, long long erased) {
    // Starts fully opaque, so an erased count of zero or less gives an untouched layer.
    Image image(width, height, {255, 255, 255, 255});
    // The second bound stops at the last pixel when more is asked for than the image holds. With
    // width 4 and erased 6, row 0 goes completely and row 1 loses its first two pixels.
    for (long long i = 0; i < erased && i < static_cast<long long>(width) * height; ++i) {
        image.SetPixel(static_cast<int>(i % width), static_cast<int>(i / width), {0, 0, 0, 0});
    }
    return image;
}

// The game screen's scratch area on the game screen, with a game controller that
// holds the level being played (its start-up loading switched off).
class ScratchGaugeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path has to point at the temporary folder before the scene is built, so that
        // whatever a case saves lands there.
        Paths::SetPersistentDataPath(data.Path());
        app.CreateScene();
        game = &GameObject::Create("GameController").AddComponent<GameController>();
        // Disabled before the first frame runs, which keeps its frame-driven start-up out while
        // direct calls to it still work.
        game->SetEnabled(false);
        // Covers the two refills that the worked example buys; that case checks the balance
        // against 100 minus twice the refill price.
        SetCoins(*game, 100);
        RectTransform& canvas = RectTransform::Create("Canvas");
        canvas.Owner().AddComponent<Canvas>();
        screens = &GameObject::Create("Screens").AddComponent<ScreenController>();
        screens->HomeScreenId = ScreenNames::Game;
        RectTransform& screenRect = RectTransform::Create("GameScreen", canvas);
        screenRect.Stretch();
        screens->AddScreen(screenRect.Owner().AddComponent<PlainGameScreen>());
        RectTransform& shopRect = RectTransform::Create("ShopScreen", canvas);
        shopRect.Stretch();
        screens->AddScreen(shopRect.Owner().AddComponent<PlainShopScreen>());
        RectTransform& host = RectTransform::Create("Host", screenRect);
        // On a canvas 1920 units high, the insets of 1720 - PreferredHeight and 200 leave exactly
        // PreferredHeight for the scratch area.
        host.Stretch(0.0f, 1920.0f - 200.0f - ScratchArea::PreferredHeight, 0.0f, 200.0f);
        area = BuildScratchArea(host.Owner());
        // With so long a delay, the cases do not depend on a timed run of the rule; they call
        // UpdateEnabled where they need it applied.
        area.Manager->EnableRuleDelay = 1e6f;
        control = area.Control;
        // Records star indices as they pop, so the cases can check the order as well as the count.
        control->OnStarPopped += [this](int index) { popped.push_back(index); };
        app.RunFrames(2);
    }

    // The path is static state and would otherwise outlive the temporary folder and reach the next
    // test.
    void TearDown() override { Paths::SetPersistentDataPath(""); }

    // Shows a fresh album level as the game screen does: the gauge's setup, then the
    // scratch rule.
    std::shared_ptr<Level> Play(float fillLength, std::vector<float> stars) {
        // Settings are filled before Initialize takes them. With a fill length of 0.3 the floor
        // starts at 1 - 0.3 = 0.7, and the gauge is the coverage above the floor divided by the
        // length of the current stretch.
        settings.CommonLevelFillLength = fillLength;
        settings.CommonLevelStarPositions = std::move(stars);
        level = Level::NewCommonLevel(nullptr, 1);
        level->Initialize(settings, LevelData{{{U"CAT", U"CATS"}}}, Culture::Invariant());
        level->NewProgress();
        Show(level);
        return level;
    }
    void Show(const std::shared_ptr<Level>& shown) {
        // The controller's current level is replaced first, because Setup and the scratch rule
        // take no level and work on that one. The fixture's level member is left alone, so a case
        // can show a second level while Stars and Mask still refer to the first.
        game->RestoreCurrentLevel(shown);
        control->Setup();
        area.Manager->UpdateEnabled();
    }

    // Dereferences the level, its progress and its texture unchecked, so it may only be called
    // once a level has been shown. It follows the level member, not whatever the card displays.
    RenderTexture& Mask() { return *level->Progress->RenderTexture; }
    // Makes the layer cover exactly `coverage` and reports it, as a stroke would.
    void ScratchTo(double coverage) {
        // Coverage becomes a whole number of pixels, rounded to the nearest: 0.75 on a 400-pixel
        // mask erases 100. The whole layer is replaced on each call, so coverage is absolute and
        // does not add up from call to call.
        long long total = static_cast<long long>(Mask().Width()) * Mask().Height();
        auto erased = std::llround((1.0 - coverage) * static_cast<double>(total));
        Mask().CopyFrom(PartlyErased(Mask().Width(), Mask().Height(), erased));
        // The copy bypasses the card's own strokes, so progress is recalculated by hand before the
        // gauge and stars are read.
        area.Progress->UpdateProgress();
    }
    // The refill button's effect: the controller charges and lowers the floor,
    // then the effects controller refreshes the gauge.
    void BuyRefill() {
        game->OnRefillProgress();
        control->UpdateRefillButton();
        control->UpdateGaugeProgress(true);
        // Runs last because the rule has to see the lowered floor; it turns the input back on that
        // the empty gauge had switched off.
        area.Manager->UpdateEnabled();
    }
    int Stars() const { return level->Progress->RemainingStars; }
    bool InputOn() const { return area.Card->InputEnabled(); }

    // Declared before the app so that it is destroyed after it: members go in reverse order, and
    // the folder must still exist while the scene is torn down.
    TempDir data;
    TestApp app;
    GameController* game = nullptr;
    ScreenController* screens = nullptr;
    ScratchArea area;
    ScratchProgressControl* control = nullptr;
    GameSettings settings;
    std::shared_ptr<Level> level;
    std::vector<int> popped;
};

TEST_F(ScratchGaugeTest, FreshLevelShowsAFullGaugeAndEveryStar) {
    // An untouched layer sits at the top of the first stretch: (1 - 0.5) / 0.5 = 1, above the
    // highest star at 0.7.
    Play(0.5f, {0.2f, 0.45f, 0.7f});
    EXPECT_FLOAT_EQ(area.Progress->GetProgress(), 1.0f);
    EXPECT_FLOAT_EQ(control->DisplayedGauge(), 1.0f);
    EXPECT_EQ(Stars(), 3);
    EXPECT_TRUE(popped.empty());
    EXPECT_FALSE(control->IsRefillButtonShown());
    EXPECT_TRUE(InputOn());
    // Each star sits at its fraction of the bar.
    std::vector<GameObject*> shown = control->GetActiveStars();
    ASSERT_EQ(shown.size(), 3u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Active stars come back in the order of StarPositions, so index i compares a star with
        // its own fraction.
        EXPECT_FLOAT_EQ(shown[i]->GetRectTransform()->AnchorMin().x, level->StarPositions()[i]);
        EXPECT_NE(shown[i]->GetComponent<GaugeStar>(), nullptr);
    }
}

// Fill length 0.3 (last fill 0.1), stars at 0.25, 0.5 and 0.75: two refills
// take the floor from 0.7 to 0.4 and then to 0, where the last stretch spans 0.4.
TEST_F(ScratchGaugeTest, WorkedExampleDrainsPopsAndRefills) {
    struct Step {
        std::optional<double> Coverage;  // none: buy a refill
        float Gauge;
        int Stars;
        bool RefillShown;
        bool Input;
    };
    // Coverage 0.9 gives (0.9 - 0.7) / 0.3 = 0.667, below the star at 0.75 only, so two stars
    // stay. At 0.7 the floor is reached: the gauge is empty, input stops and the refill is
    // offered. After the first refill 0.55 gives (0.55 - 0.4) / 0.3 = 0.5, and on the last stretch
    // 0.2 gives 0.2 / 0.4 = 0.5. Lost stars do not return with a refill, and at coverage 0 there
    // is no refill left to offer.
    const Step steps[] = {
        {0.9, 0.6667f, 2, false, true},       {0.72, 0.0667f, 0, false, true},
        {0.7, 0.0f, 0, true, false},          {std::nullopt, 1.0f, 0, false, true},
        {0.55, 0.5f, 0, false, true},         {0.39, 0.0f, 0, true, false},
        {std::nullopt, 1.0f, 0, false, true}, {0.2, 0.5f, 0, false, true},
        {0.0, 0.0f, 0, false, false},
    };
    Play(0.3f, {0.25f, 0.5f, 0.75f});
    int step = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(step++);
        if (s.Coverage) {
            ScratchTo(*s.Coverage);
        } else {
            BuyRefill();
        }
        EXPECT_NEAR(control->DisplayedGauge(), s.Gauge, 1e-3f);
        EXPECT_EQ(Stars(), s.Stars);
        EXPECT_EQ(control->IsRefillButtonShown(), s.RefillShown);
        EXPECT_EQ(InputOn(), s.Input);
    }
    // Compared exactly: 0.4 - 0.3 would leave 0.1, but that remainder joins the last stretch, so
    // the floor has to be zero itself.
    EXPECT_EQ(level->Progress->ScratchMinFill, 0.0f);
    EXPECT_EQ(game->GameSave().Coins, 100 - 2 * game->GameSettings().RefillPrice);
}

TEST_F(ScratchGaugeTest, OneBigStrokePopsEveryStarItCrossesHighestFirst) {
    // Coverage 0.72 gives a gauge of (0.72 - 0.7) / 0.3, about 0.07, which passes the three stars
    // in a single update. Index 2 is the star at 0.75, so it pops first.
    Play(0.3f, {0.25f, 0.5f, 0.75f});
    ScratchTo(0.72);
    EXPECT_EQ(popped, (std::vector<int>{2, 1, 0}));
    EXPECT_TRUE(control->GetActiveStars().empty());
}

TEST_F(ScratchGaugeTest, GaugeExactlyAtAStarKeepsItTheNextLowerValueLosesIt) {
    // The floor is 0.5, so coverage 0.75 gives (0.75 - 0.5) / 0.5 = 0.5. A star is lost only when
    // the gauge drops below it, so the one at 0.5 survives and just the one at 0.75 is gone.
    Play(0.5f, {0.25f, 0.5f, 0.75f});
    ScratchTo(0.75);  // gauge exactly 0.5
    EXPECT_FLOAT_EQ(control->DisplayedGauge(), 0.5f);
    EXPECT_EQ(Stars(), 2);
    long long total = static_cast<long long>(Mask().Width()) * Mask().Height();
    // One pixel more than a quarter of the mask is the smallest step below the star. The count is
    // given directly because ScratchTo works from a rounded fraction.
    Mask().CopyFrom(PartlyErased(Mask().Width(), Mask().Height(), total / 4 + 1));
    area.Progress->UpdateProgress();
    EXPECT_EQ(Stars(), 1);
    EXPECT_EQ(popped, (std::vector<int>{2, 1}));
}

TEST_F(ScratchGaugeTest, EmptyGaugeWithAStarLeftStopsScratchingWithoutRefill) {
    // The gauge stops at 0, so it can never drop below a star placed at 0.0. That star is still
    // counted when the stretch is used up, and the refill button stays hidden although input is
    // off.
    Play(0.5f, {0.0f, 0.5f});
    ScratchTo(0.5);
    EXPECT_EQ(Stars(), 1);
    EXPECT_FALSE(InputOn());
    EXPECT_FALSE(control->IsRefillButtonShown());
}

TEST_F(ScratchGaugeTest, DraggingOverABlockedSurfaceBumpsTheRefillButton) {
    Play(0.5f, {0.25f, 0.5f, 0.75f});
    ScratchTo(0.5);
    ASSERT_TRUE(control->IsRefillButtonShown());
    ASSERT_FALSE(InputOn());
    Animator& bump = *control->RefillButtonAnimator;
    std::optional<Rect> surface = app.ScreenRectOf("ScratchCard");
    ASSERT_TRUE(surface.has_value());
    // Each of the three drag moves triggers one bump, as input is off and the refill button is on
    // show.
    app.DragAt(surface->Center(), {150.0f, 0.0f}, 3);
    EXPECT_EQ(bump.TriggerCount("Bump"), 3);

    control->SetAnimationsOn(false);
    app.DragAt(surface->Center(), {150.0f, 0.0f}, 3);
    EXPECT_EQ(bump.TriggerCount("Bump"), 3);

    // On the last stretch there is nothing to buy: dragging does nothing.
    control->SetAnimationsOn(true);
    // Animations are on again, so a count that stays at 3 is due to the hidden button and not to
    // the switch. The refill takes the floor from 0.5 to 0, and scratching everything then empties
    // the last stretch.
    BuyRefill();
    ScratchTo(0.0);
    ASSERT_FALSE(InputOn());
    EXPECT_FALSE(control->IsRefillButtonShown());
    app.DragAt(surface->Center(), {150.0f, 0.0f}, 3);
    EXPECT_EQ(bump.TriggerCount("Bump"), 3);
}

TEST_F(ScratchGaugeTest, ScratchingStopsOffTheGameScreenAndComesBackOnIt) {
    Play(0.5f, {0.25f, 0.5f, 0.75f});
    ASSERT_TRUE(InputOn());
    // UpdateEnabled is not called in this case: the screen change itself has to switch the input
    // within the frames that follow.
    screens->Show(ScreenNames::Shop, false, false, false);
    app.RunFrames(2);
    EXPECT_FALSE(InputOn());
    screens->Show(ScreenNames::Game, true, false, false);
    app.RunFrames(2);
    EXPECT_TRUE(InputOn());
}

TEST_F(ScratchGaugeTest, ReturningToTheLevelShowsTheStateLeftBehind) {
    Play(0.5f, {0.25f, 0.5f, 0.75f});
    ScratchTo(0.8);
    // Keeps the texture object as well as a copy of its pixels. The object shows that the same
    // mask is attached again, and the copy shows that displaying another level did not draw into
    // it.
    std::shared_ptr<RenderTexture> mask = level->Progress->RenderTexture;
    Image before = mask->ReadPixels();

    auto other = Level::NewCommonLevel(nullptr, 2);
    other->Initialize(settings, LevelData{{{U"DOG", U"DOGS"}}}, Culture::Invariant());
    other->NewProgress();
    Show(other);
    EXPECT_NE(area.Card->GetRenderTexture(), mask);

    Show(level);
    EXPECT_EQ(area.Card->GetRenderTexture(), mask);
    EXPECT_TRUE(mask->ReadPixels() == before);
    EXPECT_FLOAT_EQ(area.Progress->GetProgress(), 0.8f);
    // The gauge is (0.8 - 0.5) / 0.5 = 0.6, so the star at 0.75 stays lost after the return.
    EXPECT_NEAR(control->DisplayedGauge(), 0.6f, 1e-5f);
    EXPECT_EQ(Stars(), 2);
}

TEST_F(ScratchGaugeTest, LoadedImageRestoresTheMaskPixelForPixel) {
    // Built step by step instead of through Play, because LoadedTexture has to be in place before
    // the level is shown.
    settings.CommonLevelFillLength = 0.5f;
    settings.CommonLevelStarPositions = {0.25f, 0.5f, 0.75f};
    level = Level::NewCommonLevel(nullptr, 1);
    level->Initialize(settings, LevelData{{{U"CAT", U"CATS"}}}, Culture::Invariant());
    level->NewProgress();
    // A saved layer of the surface's size: a scratched band and soft greys elsewhere.
    auto [width, height] = area.Card->MaskSize();
    // Makes the cleared band, width / 10 columns, at least three columns wide.
    ASSERT_GT(width, 30);
    Image saved(width, height);
    long long redSum = 0;
    for (int y = 0; y < saved.Height(); ++y) {
        for (int x = 0; x < saved.Width(); ++x) {
            // Outside the band the values run from 224 to 255; at x = 40, y = 0 the remainder 280
            // % 32 is 24, giving 231. Uneven greys expose a swapped, flipped or resampled image
            // that a flat colour would hide.
            auto v = static_cast<std::uint8_t>(x < width / 10 ? 0 : 255 - (x * 7 + y * 3) % 32);
            saved.SetPixel(x, y, {v, v, v, v});
            redSum += v;
        }
    }
    level->Progress->LoadedTexture = saved;
    Show(level);

    ASSERT_TRUE(level->Progress->RenderTexture);
    EXPECT_EQ(area.Card->GetRenderTexture(), level->Progress->RenderTexture);
    EXPECT_TRUE(Mask().ReadPixels() == saved);
    // Progress is the mean red value over 255. The sum is kept in integers and divided once in
    // double, so the exact comparison below is not upset by accumulated rounding.
    float expected = static_cast<float>(static_cast<double>(redSum) /
                                        (255.0 * static_cast<double>(width) * height));
    EXPECT_EQ(area.Progress->GetProgress(), expected);
    float gauge = level->CalculateGaugeProgress(expected);
    EXPECT_FLOAT_EQ(control->DisplayedGauge(), gauge);
    // Stars below the restored gauge are lost at once, with their pops.
    ASSERT_GT(gauge, 0.5f);
    ASSERT_LT(gauge, 0.75f);
    EXPECT_EQ(Stars(), 2);
    EXPECT_EQ(popped, std::vector<int>{2});
}

TEST_F(ScratchGaugeTest, SavedImageBringsTheLayerBackAfterARestart) {
    Play(0.5f, {0.25f, 0.5f, 0.75f});
    ScratchTo(0.85);
    LevelSaveDocument::SaveScratchTexture(*level->Progress);
    MaskWriter::Instance().Join();  // written on the writer's thread
    // Read now, because Mask follows the level member, which is about to be replaced.
    Image before = Mask().ReadPixels();

    // The next launch: a new level object whose save read the image back.
    level = Level::NewCommonLevel(nullptr, 1);
    level->Initialize(settings, LevelData{{{U"CAT", U"CATS"}}}, Culture::Invariant());
    level->NewProgress();
    // The path comes from the new progress object, so the load succeeds only if both level
    // objects, with the same number and no album, give the same save path.
    level->Progress->LoadedTexture =
        TextureUtils::LoadTextureFromFile(level->Progress->TextureSavePath());
    ASSERT_TRUE(level->Progress->LoadedTexture.has_value());
    Show(level);
    EXPECT_TRUE(Mask().ReadPixels() == before);
    EXPECT_FLOAT_EQ(area.Progress->GetProgress(), 0.85f);
}

TEST_F(ScratchGaugeTest, DamagedStarCountIsKeptToTheLevelsStars) {
    settings.CommonLevelStarPositions = {0.25f, 0.5f, 0.75f};
    level = Level::NewCommonLevel(nullptr, 1);
    level->Initialize(settings, LevelData{{{U"CAT", U"CATS"}}}, Culture::Invariant());
    level->NewProgress();
    // Far more than the three stars there are; showing the level has to cut the count back to the
    // number of star positions.
    level->Progress->RemainingStars = 1000000;
    Show(level);
    EXPECT_EQ(Stars(), 3);
    EXPECT_EQ(control->GetActiveStars().size(), 3u);
}

TEST_F(ScratchGaugeTest, LessonLevelMovesOnAtEachScratchThreshold) {
    auto& tutorial = GameObject::Create("Tutorial").AddComponent<TutorialController>();
    app.RunFrame();
    // Set before the level is shown, since Setup picks the threshold to watch from the current
    // stage.
    tutorial.SetCurrentStage(TutorialStage::ScratchToReveal);
    AlbumData lesson;
    lesson.Id = "Tutorial";
    lesson.LevelCount = 1;
    lesson.IsTutorialAlbum = true;
    Album album(lesson);
    level = Level::NewCommonLevel(&album, 1);
    level->Initialize(settings, LevelData{{{U"CAT", U"CATS"}}}, Culture::Invariant());
    level->NewProgress();
    ASSERT_TRUE(level->IsTutorial());
    Show(level);
    EXPECT_TRUE(control->IsWatchingTutorialThreshold());
    EXPECT_FLOAT_EQ(control->TutorialThreshold(), 0.9f);

    // The gauge values in this case come from a floor of 0.5: (0.96 - 0.5) / 0.5 = 0.92 is still
    // above 0.9, while coverage 0.93 gives 0.86 and crosses it.
    ScratchTo(0.96);  // gauge 0.92: not yet
    EXPECT_EQ(tutorial.CurrentStage(), TutorialStage::ScratchToReveal);
    ScratchTo(0.93);  // gauge 0.86
    EXPECT_EQ(tutorial.CurrentStage(), TutorialStage::ScratchMore);
    EXPECT_FLOAT_EQ(control->TutorialThreshold(), 0.7f);
    // Crossing 0.7 ends the watch, because the stage that follows has no threshold.
    ScratchTo(0.83);  // gauge 0.66
    EXPECT_EQ(tutorial.CurrentStage(), TutorialStage::TapOnKeyboard);
    EXPECT_FALSE(control->IsWatchingTutorialThreshold());
    // Tapping letters is the lesson now: the photo rests.
    area.Manager->UpdateEnabled();
    EXPECT_FALSE(InputOn());
    tutorial.SetCurrentStage(TutorialStage::TypeTheWord);
    area.Manager->UpdateEnabled();
    EXPECT_TRUE(InputOn());
    game->RestoreCurrentLevel(nullptr);  // the album goes before the level
}

TEST(ScratchGaugeTutorial, ThresholdsFollowTheLessonStage) {
    struct Case {
        TutorialStage Stage;
        std::optional<float> Threshold;
    };
    // The arguments 0.9 and 0.7 belong to the two scratching stages in that order; the other
    // stages listed have nothing to watch.
    for (Case c :
         {Case{TutorialStage::LoadingScreen, std::nullopt},
          Case{TutorialStage::ScratchToReveal, 0.9f}, Case{TutorialStage::ScratchMore, 0.7f},
          Case{TutorialStage::TapOnKeyboard, std::nullopt},
          Case{TutorialStage::TypeTheWord, std::nullopt}}) {
        EXPECT_EQ(ScratchProgressControl::TutorialThresholdFor(c.Stage, 0.9f, 0.7f), c.Threshold)
            << static_cast<int>(c.Stage);
    }
}

}  // namespace
}  // namespace pw
