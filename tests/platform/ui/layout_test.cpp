/*
 * Exercises the layout groups and the size fitter on real rect trees. The fixture builds a canvas
 * with one panel, and each test adds a group to that panel, fills it with children and runs a
 * frame so that layout is applied before any rect is read. Expected values are world rects with y
 * pointing up, so a child's y is the panel's top, 1800, less the padding and rows above it, less
 * its own height.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "support/test_app.h"

namespace pw {
namespace {

// A 600x800 panel with its top-left corner at (100, 1800) on screen.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.CreateScene();
        RectTransform& canvas = RectTransform::Create("Canvas");
        canvas.Owner().AddComponent<Canvas>();
        panel = &RectTransform::Create("Panel", canvas);
        // Both anchors sit on the canvas's bottom-left corner, so the size delta is the panel's
        // full size and the anchored position is measured from that corner.
        panel->SetAnchors({0, 0}, {0, 0});
        // With the pivot at the top-left, the position below names the top-left corner. The panel
        // spans x 100 to 700 and y 1000 to 1800, and a change of height moves only its bottom
        // edge.
        panel->SetPivot({0, 1});
        panel->SetAnchoredPosition({100, 1800});
        panel->SetSizeDelta({600, 800});
    }
    // The size matters only on axes the group leaves alone; tests whose group controls an axis
    // pass 0 or {} for it.
    RectTransform& Child(const std::string& name, Vector2 size) {
        RectTransform& rect = RectTransform::Create(name, *panel);
        rect.SetSizeDelta(size);
        return rect;
    }
    // Compares with a small tolerance because the rects come from float arithmetic, and prints the
    // object's name so a failure tells which child is misplaced.
    static void ExpectRect(const RectTransform& rect, Rect expected) {
        Rect r = rect.WorldRect();
        EXPECT_NEAR(r.x, expected.x, 1e-3f) << rect.Owner().Name();
        EXPECT_NEAR(r.y, expected.y, 1e-3f) << rect.Owner().Name();
        EXPECT_NEAR(r.width, expected.width, 1e-3f) << rect.Owner().Name();
        EXPECT_NEAR(r.height, expected.height, 1e-3f) << rect.Owner().Name();
    }
    TestApp app;
    RectTransform* panel = nullptr;
};

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
    VerticalLayoutGroup& group = panel->Owner().AddComponent<VerticalLayoutGroup>();
    // The first three values are left, right and top: x starts at 100 + 10, the width is 600 - 10
    // - 20 = 570, and the first row begins 30 below the top.
    group.Padding = {10, 20, 30, 0};
    group.Spacing = 5;
    // Controlled and expanded: widths fill the panel less its padding.
    group.ChildControlWidth = true;
    group.ChildForceExpandWidth = true;
    RectTransform& a = Child("A", {0, 100});
    RectTransform& b = Child("B", {0, 50});
    RectTransform& skipped = Child("Skipped", {0, 999});
    // Must add neither its 999 height nor a gap, or D would land far lower.
    skipped.Owner().AddComponent<LayoutElement>().IgnoreLayout = true;
    RectTransform& c = Child("C", {0, 70});
    c.Owner().SetActive(false);  // inactive children take no room
    RectTransform& d = Child("D", {0, 40});
    app.RunFrame();
    ExpectRect(a, {110, 1800 - 30 - 100, 570, 100});
    // B's top is 30 + 100 + 5 = 135 below the panel's top; D's is 135 + 50 + 5 = 190.
    ExpectRect(b, {110, 1800 - 135 - 50, 570, 50});
    ExpectRect(d, {110, 1800 - 190 - 40, 570, 40});
    // Three children take part, so there are two gaps: 230 in all. The panel keeps its own height
    // of 800, as no fitter is present.
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 30 + 100 + 5 + 50 + 5 + 40);
}

TEST_F(LayoutTest, HorizontalGroupSharesTheSurplusByFlexibility) {
    HorizontalLayoutGroup& group = panel->Owner().AddComponent<HorizontalLayoutGroup>();
    group.ChildControlWidth = true;
    group.ChildControlHeight = true;
    group.Spacing = 20;
    RectTransform& fixed = Child("Fixed", {});
    fixed.Owner().AddComponent<LayoutElement>().PreferredSize = {100, 50};
    RectTransform& one = Child("One", {});
    LayoutElement& e1 = one.Owner().AddComponent<LayoutElement>();
    e1.PreferredSize = {50, 50};
    e1.FlexibleSize = {1, 1};
    RectTransform& three = Child("Three", {});
    LayoutElement& e3 = three.Owner().AddComponent<LayoutElement>();
    e3.PreferredSize = {50, 50};
    // The y flexibility of 0 is what keeps this child at its preferred height, while "One" with 1
    // is stretched.
    e3.FlexibleSize = {3, 0};
    app.RunFrame();
    // 600 - 200 preferred - 40 spacing = 360 surplus: 90 to "One", 270 to "Three".
    EXPECT_NEAR(fixed.Size().x, 100, 1e-3f);
    EXPECT_NEAR(one.Size().x, 140, 1e-3f);
    EXPECT_NEAR(three.Size().x, 320, 1e-3f);
    EXPECT_NEAR(three.WorldRect().x, 100 + 100 + 20 + 140 + 20, 1e-3f);
    // Heights: the flexible one fills the panel, the other keeps its preference.
    EXPECT_NEAR(one.Size().y, 800, 1e-3f);
    EXPECT_NEAR(three.Size().y, 50, 1e-3f);
}

TEST_F(LayoutTest, ChildAlignmentCentresUncontrolledChildren) {
    HorizontalLayoutGroup& group = panel->Owner().AddComponent<HorizontalLayoutGroup>();
    group.ChildAlignment = TextAnchor::MiddleCenter;
    group.Spacing = 10;
    RectTransform& a = Child("A", {100, 40});
    RectTransform& b = Child("B", {90, 80});
    app.RunFrame();
    // 200 wide in all, centred in 600: starts at 200 from the left edge.
    ExpectRect(a, {300, 1800 - 400 - 20, 100, 40});
    ExpectRect(b, {410, 1800 - 400 - 40, 90, 80});
}

TEST_F(LayoutTest, GridFillsRowsOfFixedColumns) {
    GridLayoutGroup& grid = panel->Owner().AddComponent<GridLayoutGroup>();
    grid.CellSize = {100, 60};
    grid.Spacing = {10, 20};
    grid.Padding = {5, 0, 7, 0};
    grid.Constraint = GridLayoutGroup::ConstraintType::FixedColumnCount;
    grid.ConstraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(&Child("Cell" + std::to_string(i), {1, 1}));
    app.RunFrame();
    ExpectRect(*cells[0], {105, 1800 - 7 - 60, 100, 60});
    ExpectRect(*cells[2], {105 + 220, 1800 - 7 - 60, 100, 60});
    // Index 4 is row 4 / 3 = 1, column 4 % 3 = 1. One column step is 100 + 10 and one row step is
    // 60 + 20.
    ExpectRect(*cells[4], {105 + 110, 1800 - 7 - 80 - 60, 100, 60});
    ExpectRect(*cells[6], {105, 1800 - 7 - 160 - 60, 100, 60});
    // Seven cells in three columns need three rows, the last holding a single cell: 7 + 180 + 40 =
    // 227.
    EXPECT_FLOAT_EQ(grid.PreferredHeight(), 7 + 3 * 60 + 2 * 20);
}

TEST_F(LayoutTest, FitterGrowsAContainerWithItsRowsAndATextLabelWithItsText) {
    panel->Owner().AddComponent<VerticalLayoutGroup>().Spacing = 10;
    ContentSizeFitter& fitter = panel->Owner().AddComponent<ContentSizeFitter>();
    fitter.VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i)
        Child("Row" + std::to_string(i), {600, 100});
    app.RunFrame();
    // Four rows and three gaps: 400 + 30. A fifth row brings one more of each, giving 540 below.
    EXPECT_NEAR(panel->Size().y, 430, 1e-3f);
    // Pivot at the top: it grows downwards.
    EXPECT_NEAR(panel->WorldRect().YMax(), 1800, 1e-3f);
    // The size follows at once when asked, without waiting for the frame.
    Child("Row4", {600, 100});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    EXPECT_NEAR(panel->Size().y, 540, 1e-3f);

    RectTransform& label = RectTransform::Create("Label", *panel);
    // Keeps the label from counting as a sixth row of the panel, so its own fitter alone decides
    // its size.
    label.Owner().AddComponent<LayoutElement>().IgnoreLayout = true;
    Text& text = label.Owner().AddComponent<Text>();
    text.SetText("Hello");
    ContentSizeFitter& labelFitter = label.Owner().AddComponent<ContentSizeFitter>();
    labelFitter.HorizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    labelFitter.VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    app.RunFrame();
    float shortWidth = label.Size().x;
    // Text sizes depend on the font's measurements, so these are loose lower bounds rather than
    // exact numbers.
    EXPECT_GT(shortWidth, 40.0f);
    EXPECT_GT(label.Size().y, 30.0f);
    text.SetText("Hello, wide world");
    app.RunFrame();
    // The new text has 17 characters against 5, enough to more than double the width.
    EXPECT_GT(label.Size().x, shortWidth * 2);
}

}  // namespace
}  // namespace pw
