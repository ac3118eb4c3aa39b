/*
 * Runs an FPSDisplay in a test scene and checks its smoothed frame time, its label and its draw
 * calls. The renderer and the target frame rate are global, so the fixture sets both before each
 * test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/fps_display.h"
#include "platform/render/null_renderer.h"
#include "platform/render/target_frame_rate.h"
#include "support/test_scene.h"

namespace pw {
namespace {

class FPSDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        TargetFrameRate::Set(-1);
        Renderer::SetCurrent(&_renderer);
    }
    void TearDown() override {
        // The current renderer is a pointer to this fixture's member, so it is cleared before that
        // member is destroyed.
        Renderer::SetCurrent(nullptr);
        TargetFrameRate::Set(-1);
    }
    NullRenderer _renderer;
};

TEST_F(FPSDisplayTest, SmoothsTheFrameTimeAndAsksForSixtyFrames) {
    TestScene scene;
    auto& fps = scene.Add<FPSDisplay>("FPS");
    scene.FrameDelta = 1.0 / 30.0;
    scene.RunFrames(1);
    EXPECT_EQ(TargetFrameRate::Get(), 60);
    EXPECT_NEAR(fps.SmoothedDeltaTime(), 0.1f / 30.0f, 1e-6f) << "a tenth of the way at first";
    // Each frame closes a tenth of the gap, leaving 0.9^200 of it after 200 frames, far below the
    // tolerance.
    scene.RunFrames(199);
    EXPECT_NEAR(fps.SmoothedDeltaTime(), 1.0f / 30.0f, 1e-5f);
    EXPECT_EQ(fps.Label(), "33.3 ms (30 fps)");
}

TEST_F(FPSDisplayTest, DrawsItsLabelEveryFrameWhileEnabled) {
    TestScene scene;
    auto& fps = scene.Add<FPSDisplay>("FPS");
    scene.RunFrames(3);
    std::uint64_t drawn = _renderer.DrawCount();
    EXPECT_EQ(drawn, 3u);
    fps.SetEnabled(false);
    scene.RunFrames(3);
    EXPECT_EQ(_renderer.DrawCount(), drawn);
    EXPECT_EQ(FPSDisplay::LabelHeight(), 38);
}

}  // namespace
}  // namespace pw
