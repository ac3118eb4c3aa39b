/*
 * Draws the scratch area over a photo with the real renderer and compares single pixels before and
 * after finger strokes. SetUp builds the scene by hand around a disabled game controller, stores a
 * level in it and only then sets up the gauge control. The test samples the bare photo and the
 * foil, drags across the layer and expects photo on the stroke and foil elsewhere, then rubs until
 * scratching switches itself off. Points are given in design coordinates with y down, while drags
 * use screen coordinates with y up; Screen converts between them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "core/game_controller.h"
#include "core/level.h"
#include "core/level_save.h"
#include "gameplay_ui/erase_progress.h"
#include "gameplay_ui/scratch_area_layout.h"
#include "gameplay_ui/scratch_card.h"
#include "gameplay_ui/scratch_card_manager.h"
#include "gameplay_ui/scratch_progress_control.h"
#include "platform/render/renderer.h"
#include "platform/services/culture.h"
#include "platform/services/paths.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"
#include "support/temp_dir.h"
#include "support/test_app.h"

namespace pw {
namespace {

// On the real headless renderer: what the player sees of the layer. Also leaves
// screenshots of the fresh and the scratched area in TestApp::ScreenshotDir().
class ScratchAreaLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::SetPersistentDataPath(data.Path());
        app.CreateScene();
        game = &GameObject::Create("GameController").AddComponent<GameController>();
        // Disabled before the first frame, so the controller does no start-up loading and simply
        // holds the level given to it below.
        game->SetEnabled(false);
        RectTransform& canvas = RectTransform::Create("Canvas");
        canvas.Owner().AddComponent<Canvas>();
        RectTransform& background = RectTransform::Create("Background", canvas);
        background.Stretch();
        background.Owner().AddComponent<UIImage>().SetSprite("images/backgrounds/animals.png");
        RectTransform& host = RectTransform::Create("Host", canvas);
        // The lower margin is what remains of the 1920 high canvas after the top gap and the
        // preferred height, so the host is exactly as tall as the area wants to be.
        host.Stretch(0.0f, 1920.0f - Top - ScratchArea::PreferredHeight, 0.0f, Top);
        area = BuildScratchArea(host.Owner());
        // A delay of a million seconds keeps the timed enable rule out of the test; UpdateEnabled
        // is called by hand once the level is in place.
        area.Manager->EnableRuleDelay = 1e6f;
        // A stand-in for the level's photo.
        area.Photo->SetSprite("images/albums/animals_big.png");
        app.RunFrames(2);

        // The star positions are set before Initialize receives the settings, and the level is
        // made current before the control's Setup runs.
        settings.CommonLevelStarPositions = {0.2f, 0.45f, 0.7f};
        level = Level::NewCommonLevel(nullptr, 1);
        level->Initialize(settings, LevelData{{{U"CAT", U"CATS"}}}, Culture::Invariant());
        level->NewProgress();
        game->RestoreCurrentLevel(level);
        area.Control->Setup();
        area.Manager->UpdateEnabled();
        app.RunFrame();
    }

    void TearDown() override { Paths::SetPersistentDataPath(""); }

    // The drawn frame's pixel at a design point (y down).
    Pixel PixelAt(Vector2 design) {
        // Renders again on each call, so a change such as hiding the layer is visible without
        // running an app frame.
        UISystem::Render();
        Image frame = app.GetRenderer()->ReadPixels();
        return frame.GetPixel(static_cast<int>(design.x), static_cast<int>(design.y));
    }
    static Vector2 Screen(Vector2 design) { return {design.x, 1920.0f - design.y}; }

    static constexpr float Top = 200.0f;
    TempDir data;
    TestApp app{{.Render = true}};
    GameController* game = nullptr;
    ScratchArea area;
    GameSettings settings;
    std::shared_ptr<Level> level;
};

// Sums the differences of the three colour channels, from 0 for equal colours to 765 for black
// against white. Alpha is ignored.
int Distance(Pixel a, Pixel b) {
    return std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B);
}

TEST_F(ScratchAreaLookTest, ScratchedStrokeShowsThePhotoAndTheRestStaysFoil) {
    if (!app.GetRenderer()->DrawsPixels()) GTEST_SKIP() << "no pixels on this renderer";
    // The first drag runs from (240, 640) to (840, 480) in design points. Halfway, at x 540, its y
    // is 560, so this point lies on the middle of the stroke. The other point is far below both
    // drags.
    const Vector2 onStroke{540.0f, 560.0f};
    const Vector2 untouched{260.0f, 930.0f};
    app.Screenshot("scratch-area-fresh");

    // The photo alone, with the layer taken away.
    GameObject* layer = area.Manager->Owner().Parent();
    layer->SetActive(false);
    Pixel photoOnStroke = PixelAt(onStroke);
    Pixel photoUntouched = PixelAt(untouched);
    layer->SetActive(true);
    Pixel foilOnStroke = PixelAt(onStroke);
    // The foil must differ clearly from the photo here, or the comparison after scratching would
    // prove nothing.
    ASSERT_GT(Distance(foilOnStroke, photoOnStroke), 30);

    app.DragAt(Screen({240.0f, 640.0f}), {600.0f, 160.0f}, 15);
    app.DragAt(Screen({300.0f, 420.0f}), {480.0f, -120.0f}, 12);
    app.RunFrame();
    app.Screenshot("scratch-area-scratched");

    EXPECT_LE(Distance(PixelAt(onStroke), photoOnStroke), 6);
    Pixel foil = PixelAt(untouched);
    EXPECT_GT(Distance(foil, photoUntouched), 30);
    EXPECT_LT(std::abs(foil.R - foil.B), 40);  // silver, not the photo's colours
    EXPECT_LT(area.Progress->GetProgress(), 1.0f);
    EXPECT_LT(area.Control->DisplayedGauge(), 1.0f);

    // Rubbing on until the gauge runs out: the stars are gone and the refill
    // button stands over the bar.
    for (int row = 0; row < 40 && area.Card->InputEnabled(); ++row) {
        float y = 240.0f + static_cast<float>(row % 20) * 38.0f;
        app.DragAt(Screen({170.0f, y}), {740.0f, 0.0f}, 4);
    }
    app.RunFrame();
    app.Screenshot("scratch-area-empty");
    EXPECT_FALSE(area.Card->InputEnabled());
    EXPECT_TRUE(area.Control->IsRefillButtonShown());
    EXPECT_TRUE(area.Control->GetActiveStars().empty());
}

}  // namespace
}  // namespace pw
