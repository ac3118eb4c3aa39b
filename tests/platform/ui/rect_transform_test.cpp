#include <gtest/gtest.h>

#include "platform/ui/rect_transform.h"
#include "support/test_scene.h"

namespace pw {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// A child of a 400x200 parent whose bottom-left corner is at (100, 50).
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect worldRect;  // worked out by hand
};

class AnchorArithmeticTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorArithmeticTest, PlacesTheChildWhereTheAnchorsSay) {
    const AnchorCase& c = GetParam();
    TestScene scene;
    RectTransform& parent = RectTransform::Create("Parent");
    parent.SetAnchors({0, 0}, {0, 0});
    parent.SetPivot({0, 0});
    parent.SetAnchoredPosition({100, 50});
    parent.SetSizeDelta({400, 200});
    RectTransform& child = RectTransform::Create("Child", parent);
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetAnchoredPosition(c.anchoredPosition);
    child.SetSizeDelta(c.sizeDelta);
    ExpectRect(child.WorldRect(), c.worldRect);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorArithmeticTest,
    ::testing::Values(
        // Centred point anchors: the pivot sits at the parent's centre (300, 150).
        AnchorCase{"centre",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 40},
                   {250, 130, 100, 40}},
        // Top-left corner, pivot top-left, 10 right and 20 down from the corner.
        AnchorCase{"top_left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {80, 30}, {110, 200, 80, 30}},
        // Stretched with 10 insets: offsets live in the size delta.
        AnchorCase{
            "stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 60, 380, 180}},
        // Horizontal stretch over the bottom quarter, moved up by 5.
        AnchorCase{
            "bottom_band", {0, 0}, {1, 0.25f}, {0.5f, 0}, {0, 5}, {0, 0}, {100, 55, 400, 50}},
        // Pivot at the right edge: the rect extends leftwards from the anchor.
        AnchorCase{
            "right_pivot", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {60, 60}, {440, 120, 60, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransformTest, ScaleAndRotationTurnAroundThePivot) {
    TestScene scene;
    RectTransform& rect = RectTransform::Create("Rect");
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({100, 100});
    rect.SetSizeDelta({50, 20});
    rect.SetLocalScale(2.0f);
    ExpectRect(rect.WorldRect(), {100, 100, 100, 40});
    rect.SetLocalScale(1.0f);
    rect.SetRotation(90.0f);
    // Turned counter-clockwise: the long side now points up from the pivot.
    ExpectRect(rect.WorldRect(), {80, 100, 20, 50});
    Vector2 corners[4];
    rect.GetWorldCorners(corners);
    EXPECT_NEAR(corners[3].x, 100.0f, 1e-3f);  // bottom-right corner is now above the pivot
    EXPECT_NEAR(corners[3].y, 150.0f, 1e-3f);
}

TEST(RectTransformTest, OffsetsAndPositionsRoundTrip) {
    TestScene scene;
    RectTransform& parent = RectTransform::Create("Parent");
    parent.SetAnchors({0, 0}, {0, 0});
    parent.SetSizeDelta({300, 300});
    parent.SetAnchoredPosition({150, 150});
    RectTransform& child = RectTransform::Create("Child", parent);
    child.Stretch(10, 20, 30, 40);
    EXPECT_EQ(child.OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(child.OffsetMax(), (Vector2{-30, -40}));
    ExpectRect(child.WorldRect(), {10, 20, 260, 240});
    // Moving the pivot to a world point and reading it back.
    child.SetPosition({200, 100});
    EXPECT_NEAR(child.Position().x, 200.0f, 1e-3f);
    EXPECT_NEAR(child.Position().y, 100.0f, 1e-3f);
    // A parent that moves carries the child with it.
    parent.SetAnchoredPosition({250, 150});
    EXPECT_NEAR(child.Position().x, 300.0f, 1e-3f);
    Vector2 local = child.InverseTransformPoint({300, 100});
    EXPECT_NEAR(local.x, 0.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
}

TEST(RectTransformTest, InsetFromParentEdgeAnchorsToThatEdge) {
    TestScene scene;
    RectTransform& parent = RectTransform::Create("Parent");
    parent.SetAnchors({0, 0}, {0, 0});
    parent.SetPivot({0, 0});
    parent.SetSizeDelta({200, 100});
    RectTransform& child = RectTransform::Create("Child", parent);
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 50);
    ExpectRect(child.WorldRect(), {5, 60, 50, 30});
}

}  // namespace
}  // namespace pw
