/*
 * Checks which object receives a tap when several overlap, and when a button counts a press as a
 * click. Panels with a ClickRecorder are stacked under one or more canvases, and TestApp taps a
 * screen point. The recorder that gets the click adds its object's name to g_clicks, a list shared
 * by all tests here and cleared by the fixture before each one. TapCentre turns that into one
 * name, so a test can change the order or a flag and simply tap again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "support/test_app.h"

namespace pw {
namespace {

std::vector<std::string> g_clicks;

// Records which object got each click.
class ClickRecorder : public Component, public IPointerClickHandler {
public:
    // Names are what the tests compare, so panels in one test need different ones.
    void OnPointerClick(PointerEventData&) override { g_clicks.push_back(Owner().Name()); }
};

RectTransform& RootCanvas(const std::string& name, int order) {
    RectTransform& rect = RectTransform::Create(name);
    rect.Owner().AddComponent<Canvas>().SortingOrder = order;
    return rect;
}

// A tappable panel at the screen centre, 200 wide, or at `x` along the width.
RectTransform& Panel(const std::string& name, RectTransform& parent, float x = 540.0f) {
    // Anchored to the parent's corner, so the position is counted from there and equals the screen
    // point. At the default x the panel covers 440 to 640, which includes the centre.
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition({x, 960.0f});
    rect.SetSizeDelta({200, 200});
    rect.Owner().AddComponent<UIImage>();
    rect.Owner().AddComponent<ClickRecorder>();
    return rect;
}

class HitTestTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_clicks.clear();
        app.CreateScene();
    }
    // Clears the list first so that an earlier tap cannot pass for this one. An empty string means
    // no recorder was hit.
    std::string TapCentre() {
        g_clicks.clear();
        app.TapAt({540.0f, 960.0f});
        return g_clicks.empty() ? "" : g_clicks.back();
    }
    TestApp app;
};

TEST_F(HitTestTest, HigherSortingOrderIsOnTop) {
    RectTransform& low = RootCanvas("Low", 0);
    RectTransform& high = RootCanvas("High", 5);
    Panel("Below", low);
    Panel("Above", high);
    app.RunFrame();
    EXPECT_EQ(TapCentre(), "Above");
    // -1 is below the 0 of "Low", so the two canvases swap places.
    high.Owner().GetComponent<Canvas>()->SortingOrder = -1;
    EXPECT_EQ(TapCentre(), "Below");
}

TEST_F(HitTestTest, LaterSiblingsDrawOverEarlierOnes) {
    RectTransform& canvas = RootCanvas("Canvas", 0);
    Panel("First", canvas);
    RectTransform& second = Panel("Second", canvas);
    app.RunFrame();
    EXPECT_EQ(TapCentre(), "Second");
    // The first sibling is drawn first and therefore lies underneath.
    second.Owner().SetAsFirstSibling();
    EXPECT_EQ(TapCentre(), "First");
}

TEST_F(HitTestTest, NestedCanvasWithItsOwnOrderRisesAboveOtherCanvases) {
    RectTransform& low = RootCanvas("Low", 0);
    RectTransform& high = RootCanvas("High", 5);
    RectTransform& nested = RectTransform::Create("Spotlight", low);
    nested.Stretch();
    Canvas& nestedCanvas = nested.Owner().AddComponent<Canvas>();
    nestedCanvas.OverrideSorting = true;
    // Its parent canvas has order 0, but with its own 10 the nested one beats the 5 of "High".
    nestedCanvas.SortingOrder = 10;
    Panel("Raised", nested);
    Panel("Cover", high);
    app.RunFrame();
    EXPECT_EQ(TapCentre(), "Raised");
    // Without its own order the nested canvas draws in place, under "High".
    nestedCanvas.OverrideSorting = false;
    EXPECT_EQ(TapCentre(), "Cover");
}

TEST_F(HitTestTest, GroupThatDoesNotBlockLetsTouchesThrough) {
    RectTransform& low = RootCanvas("Low", 0);
    RectTransform& high = RootCanvas("High", 5);
    Panel("Below", low);
    RectTransform& overlay = RectTransform::Create("Overlay", high);
    overlay.Stretch();
    CanvasGroup& group = overlay.Owner().AddComponent<CanvasGroup>();
    Panel("Above", overlay);
    app.RunFrame();
    EXPECT_EQ(TapCentre(), "Above");
    // The group covers everything below it, so "Above" stops taking touches although its own
    // settings are unchanged.
    group.BlocksRaycasts = false;
    EXPECT_EQ(TapCentre(), "Below");
    // An inner group cannot switch blocking back on under a non-blocking one...
    Panel("Inner", overlay).Owner().AddComponent<CanvasGroup>().BlocksRaycasts = true;
    EXPECT_EQ(TapCentre(), "Below");
    // ...unless it ignores its parents.
    overlay.Owner().Find("Inner")->GetComponent<CanvasGroup>()->IgnoreParentGroups = true;
    // Now only the inner group's own setting counts, and it blocks.
    EXPECT_EQ(TapCentre(), "Inner");
}

TEST_F(HitTestTest, MaskClipsHitsOutsideItsRectangle) {
    RectTransform& canvas = RootCanvas("Canvas", 0);
    RectTransform& mask = RectTransform::Create("Mask", canvas);
    mask.SetAnchors({0, 0}, {0, 0});
    // With anchor and pivot both in the corner, the mask covers x 0 to 300 over the full height.
    mask.SetPivot({0, 0});
    mask.SetSizeDelta({300, 1920});
    mask.Owner().AddComponent<RectMask>();
    Panel("Inside", mask, 100.0f);
    Panel("Clipped", mask, 540.0f);  // lies right of the mask's 300 px
    // As first sibling it lies under the mask and its children, so it gets the tap only if
    // "Clipped" is really skipped.
    Panel("Behind", canvas, 540.0f).Owner().SetAsFirstSibling();
    app.RunFrame();
    EXPECT_EQ(TapCentre(), "Behind");
    g_clicks.clear();
    app.TapAt({100.0f, 960.0f});
    // Exactly one click: the panel at x 0 to 200 lies within the mask and is hit as usual.
    ASSERT_EQ(g_clicks.size(), 1u);
    EXPECT_EQ(g_clicks[0], "Inside");
}

TEST_F(HitTestTest, GraphicsThatAreNotTargetsOrAreInactiveAreSkipped) {
    RectTransform& canvas = RootCanvas("Canvas", 0);
    Panel("Back", canvas);
    RectTransform& decoration = Panel("Decoration", canvas);
    // Both this panel and "Hidden" are later siblings than "Back" and cover the same spot, so
    // either would win if it were not skipped.
    decoration.Owner().GetComponent<UIImage>()->RaycastTarget = false;
    RectTransform& hidden = Panel("Hidden", canvas);
    hidden.Owner().SetActive(false);
    app.RunFrame();
    EXPECT_EQ(TapCentre(), "Back");
}

TEST_F(HitTestTest, ClickBubblesUpToTheButtonOnlyWhenReleasedOnIt) {
    RectTransform& canvas = RootCanvas("Canvas", 0);
    RectTransform& buttonRect = RectTransform::Create("Button", canvas);
    buttonRect.SetAnchors({0, 0}, {0, 0});
    buttonRect.SetAnchoredPosition({540, 960});
    buttonRect.SetSizeDelta({300, 120});
    UIImage& image = buttonRect.Owner().AddComponent<UIImage>();
    Button& button = buttonRect.Owner().AddComponent<Button>();
    // The button tints this image to show its state, which StateTint() reads back further down.
    button.SetTargetGraphic(&image);
    RectTransform& icon = RectTransform::Create("Icon", buttonRect);
    icon.SetSizeDelta({50, 50});
    icon.Owner().AddComponent<UIImage>();  // on top, but without a handler of its own
    int clicks = 0;
    button.OnClick += [&] { ++clicks; };
    app.RunFrame();
    EXPECT_TRUE(app.Tap("Canvas/Button/Icon"));
    EXPECT_EQ(clicks, 1);
    // Released within the button after moving: still a tap (nothing above drags).
    app.DragAt({540, 960}, {40, 0}, 3);
    EXPECT_EQ(clicks, 2);
    // Released away from it: no tap.
    app.DragAt({540, 960}, {0, 400}, 3);
    EXPECT_EQ(clicks, 2);
    // Not interactable: no click, and the disabled look.
    button.SetInteractable(false);
    app.RunFrame();
    // Tap reports true for a disabled button as well, so only the click count shows that nothing
    // happened.
    EXPECT_TRUE(app.Tap("Canvas/Button"));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(image.StateTint(), button.Colors.Disabled);
    // A group above that is not interactable disables it too.
    button.SetInteractable(true);
    // The button itself is interactable again, so the group on the canvas is the only thing that
    // can hold the click back.
    canvas.Owner().AddComponent<CanvasGroup>().Interactable = false;
    app.RunFrame();
    EXPECT_TRUE(app.Tap("Canvas/Button"));
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace pw
