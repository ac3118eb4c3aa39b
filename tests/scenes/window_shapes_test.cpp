/*
 * Boots the game once for each window shape and checks that the canvas, the album grid and a
 * level's backdrop fit it. SetUp fixes the output size and boots, so the test body starts on a
 * running game. The body is one session from the main menu to the shop: each step starts from the
 * screen and popups the step before it left, so their order matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <optional>
#include <string>

#include "core/album.h"
#include "core/game_controller.h"
#include "frame/popup_controller.h"
#include "frame/screen_controller.h"
#include "menus/main_menu_screen.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_metrics.h"
#include "scenes/scene_test_world.h"
#include "support/drawn_game.h"

namespace pw {
namespace {

struct Shape {
    const char* Name;
    int Width;
    int Height;
    // The width expected for this window is 1920 * Width / Height, kept within the limits.
    // 900x2100 gives 822.86, rounded to 823; 1920x1080 would give 3413 and stops at 3:4, which is
    // 1440.
    float CanvasWidth;  // design units; the height stays 1920
};

// The canvas keeps its height and takes the window's width within 9:21 to
// 3:4; the menus, their grid and the backdrops follow it.
class WindowShapesTest : public ::testing::TestWithParam<Shape>, protected DrawnGame {
protected:
    void SetUp() override {
        // The size has to be set before Boot, which reads it when it creates the app.
        world.SetOutputSize(GetParam().Width, GetParam().Height);
        world.Boot();
    }

    // Adds the shape's name, so that the shapes do not share a picture name: "shop-tablet-3x4".
    void Shot(const std::string& screen) {
        DrawnGame::Shot(screen + "-" + std::string(GetParam().Name));
    }
};

TEST_P(WindowShapesTest, EveryScreenLaysOutOnTheWindowsCanvas) {
    const Shape& shape = GetParam();
    EXPECT_FLOAT_EQ(ScreenMetrics::Width(), shape.CanvasWidth);
    EXPECT_FLOAT_EQ(ScreenMetrics::Height(), 1920.0f);
    ASSERT_EQ(world.CurrentScreen(), ScreenNames::MainMenu);
    world.App().RunFor(0.5);

    // The album grid keeps to the canvas, at least two cells a row.
    auto* menu = GameObject::FindObjectOfType<MainMenuScreen>();
    ASSERT_NE(menu, nullptr);
    GridLayoutGroup& grid = *menu->Grid;
    Rect cells = grid.Owner().GetRectTransform()->WorldRect();
    EXPECT_GE(cells.XMin(), 0.0f);
    EXPECT_LE(cells.XMax(), ScreenMetrics::Width());
    // Two cells in a row need one gap between them, hence two widths and a single spacing.
    EXPECT_LE(2.0f * grid.CellSize.x + grid.Spacing.x, cells.width);
    Shot("main-menu");

    PopupController::Instance()->Show(PopupNames::Settings, false);
    world.App().RunFor(0.2);
    Shot("settings");
    PopupController::Instance()->HideCurrentPopup(false);

    world.Game().OpenAlbum(world.FindAlbum("Animals"));
    world.Settle();
    world.App().RunFor(0.3);
    Shot("album");

    world.Game().PlayNextLevel();
    world.Settle(5.0);
    world.App().RunFor(1.0);
    // The level's backdrop covers the canvas, whatever its shape.
    GameObject* backdrop = world.App().Find("GameScreen/Background/Image");
    ASSERT_NE(backdrop, nullptr);
    Rect cover = backdrop->GetRectTransform()->WorldRect();
    // Unlike the grid, which must stay inside the canvas, the backdrop has to reach its edges or
    // pass them.
    EXPECT_LE(cover.XMin(), 0.0f);
    EXPECT_GE(cover.XMax(), ScreenMetrics::Width());
    EXPECT_LE(cover.YMin(), 0.0f);
    EXPECT_GE(cover.YMax(), ScreenMetrics::Height());
    Shot("game");  // with the first hint's tip open

    PopupController::Instance()->HideCurrentPopup(false);
    world.Screens().Show(ScreenNames::Shop);
    world.Settle();
    world.App().RunFor(0.3);
    Shot("shop");
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowShapesTest,
                         ::testing::Values(Shape{"tall-9x21", 900, 2100, 823.0f},
                                           Shape{"phone-9x16", 1080, 1920, 1080.0f},
                                           Shape{"tablet-3x4", 1440, 1920, 1440.0f},
                                           Shape{"landscape-16x9", 1920, 1080, 1440.0f}),
                         [](const auto& info) {
                             std::string name = info.param.Name;
                             // GoogleTest takes only letters, digits and underscores here, so
                             // "phone-9x16" becomes "phone_9x16"; the pictures keep the hyphen.
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace pw
