#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/popup_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "scenes/gallery_scene.h"
#include "scenes/scene_registry.h"
#include "support/test_app.h"

namespace pw {
namespace {

constexpr const char* Screen = "GalleryCanvas/Gallery/Panel/Content";
const std::string Rows = std::string(Screen) + "/Rows/List/Content";

int LiveRows(TestApp& app) {
    int live = 0;
    GameObject* content = app.Find(Rows);
    if (content == nullptr) return -1;
    for (GameObject* placeholder : content->Children()) {
        if (placeholder->Name() == "list_item" && placeholder->ChildCount() == 1) ++live;
    }
    return live;
}

class GallerySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllScenes();
        ASSERT_TRUE(SceneManager::IsRegistered(GalleryScene::Name));
    }
};

TEST_F(GallerySceneTest, ShowsTheControlsAListAndThenAPopup) {
    TestApp app;
    ASSERT_TRUE(app.LoadScene(GalleryScene::Name));
    app.RunFrames(2);
    EXPECT_EQ(app.TextOf(std::string(Screen) + "/Controls/Localised"), "1000 levels");
    // 1000 entries, but only the rows the 436 px viewport shows are objects.
    EXPECT_EQ(app.Find(Rows)->ChildCount(), GalleryScene::ListRows + 1);  // + the pool container
    EXPECT_EQ(LiveRows(app), 5);
    EXPECT_EQ(app.TextOf(Rows + "/list_item/Row"), "");  // the first rows were scrolled away
    app.Drag(Rows, {0.0f, 2000.0f}, 20);
    app.RunFor(1.0);
    EXPECT_LE(LiveRows(app), 6);

    // The popup opens over the screen by itself and closes with its button.
    ASSERT_TRUE(app.RunUntil([] { return PopupController::Instance()->IsShowingPopups(); }, 1.0));
    app.RunFor(0.4);
    EXPECT_TRUE(app.IsVisible("GalleryPopups/Message/Panel/OK"));
    EXPECT_TRUE(app.Tap("GalleryPopups/Message/Panel/OK"));
    app.RunFor(0.4);
    EXPECT_FALSE(PopupController::Instance()->IsShowingPopups());

    // Controls answer taps and drags through the event system.
    auto* slider = app.Find(std::string(Screen) + "/Controls/Slider")->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    app.Drag(std::string(Screen) + "/Controls/Slider/Handle", {-400.0f, 0.0f}, 8);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
}

TEST_F(GallerySceneTest, RendersHeadlessIntoAScreenshot) {
    TestApp app({.Render = true});
    ASSERT_TRUE(app.LoadScene(GalleryScene::Name));
    app.RunFrames(60);
    std::optional<std::string> path = app.Screenshot("gallery");
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(std::filesystem::exists(*path));
    Image shot = app.GetRenderer()->ReadPixels();
    ASSERT_EQ(shot.Width(), 1080);
    // The top of the screen shows the light background, not the clear colour.
    Pixel top = shot.GetPixel(20, 20);
    EXPECT_GT(top.B, 150);
}

}  // namespace
}  // namespace pw
