/*
 * Drives UI components in a small scene and checks the geometry, values and events that result.
 * Most tests build objects under the fixture's canvas, feed taps, drags, wheel steps or time
 * through TestApp, and then read the component back. The particle test steps its emitter by hand,
 * and the drawing tests call UIImage::Draw with a renderer that stores quads. Unless a test
 * changes the size, the screen is 1080x1920, which puts its centre at (540, 960).
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/input_events.h"
#include "platform/render/null_renderer.h"
#include "platform/services/localization.h"
#include "platform/tween/sequence.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/particle_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/screen_metrics.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_cache.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_context.h"
#include "platform/ui/ui_image.h"
#include "support/test_app.h"

namespace pw {
namespace {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.CreateScene();
        canvas = &RectTransform::Create("Canvas");
        canvas->Owner().AddComponent<Canvas>();
        canvas->Owner().AddComponent<CanvasScaler>();
    }
    TestApp app;
    RectTransform* canvas = nullptr;
};

// A 400x600 viewport in the middle of the screen over 400x2000 of content.
class ScrollRectTest : public ControlsTest {
protected:
    // The base SetUp has to run first, since the view is created under its canvas.
    void SetUp() override {
        ControlsTest::SetUp();
        RectTransform& view = RectTransform::Create("View", *canvas);
        view.SetSizeDelta({400, 600});
        view.Owner().AddComponent<UIImage>();
        scroll = &view.Owner().AddComponent<ScrollRect>();
        scroll->Horizontal = false;
        content = &RectTransform::Create("Content", view);
        // Anchored to the view's top edge with a top pivot, the content has y 0 when scrolled to
        // the top. Scrolling down raises y to at most 2000 - 600 = 1400. The zero width delta
        // makes it as wide as the view.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 2000});
        scroll->SetContent(content);
        scroll->OnValueChanged += [this](Vector2 position) { changes.push_back(position); };
        app.RunFrame();
    }
    // 0 is the top, 1400 the bottom, and a negative value means pulled past the top.
    float Offset() const { return content->AnchoredPosition().y; }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> changes;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAndReportsTheNormalizedPosition) {
    // Without inertia the content stays where the finger leaves it, so the distance can be checked
    // exactly.
    scroll->Inertia = false;
    // Ten steps of 30: the drag starts at the first step, past the threshold.
    app.DragAt({540, 960}, {0, 300}, 10);
    // The step that starts the drag does not move the content, which leaves 9 * 30 = 270.
    EXPECT_NEAR(Offset(), 270.0f, 1e-2f);
    ASSERT_FALSE(changes.empty());
    // Scrolled down from the top: 1 at the top, 0 at the bottom.
    EXPECT_NEAR(changes.back().y, 1.0f - Offset() / 1400.0f, 1e-3f);
    // Normalized 0 is the bottom, so the offset becomes the full scroll range of 1400.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(Offset(), 1400.0f, 1e-2f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(ScrollRectTest, PulledPastTheTopItStretchesLessAndSpringsBack) {
    app.DragAt({540, 960}, {0, -300}, 10);
    // Resistance: it moved by less than the finger did.
    float pulled = Offset();
    EXPECT_LT(pulled, 0.0f);
    // Without resistance the content could follow the finger for the 300 less the threshold that
    // starts the drag. The stretch has to stay short of that.
    EXPECT_GT(pulled, -300.0f + EventSystem::DragThreshold);
    app.RunFor(1.0);
    EXPECT_NEAR(Offset(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ReleasedWithSpeedItGlidesThenStops) {
    // Five steps of 60 rather than ten of 30, so the content is moving fast when the finger lifts.
    app.DragAt({540, 960}, {0, 300}, 5);
    float released = Offset();
    ASSERT_GT(scroll->Velocity().y, 100.0f);
    app.RunFor(0.5);
    float glided = Offset();
    EXPECT_GT(glided, released + 50.0f);
    app.RunFor(5.0);
    // The speed has to reach exactly zero, not just become small, so that the offset below can be
    // compared without a tolerance.
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    float rest = Offset();
    app.RunFor(0.5);
    EXPECT_EQ(Offset(), rest);
    EXPECT_LE(rest, 1400.0f + 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentNeverLeavesItsBounds) {
    // The same pull as in the stretching test, but here the content may not pass its top edge at
    // all.
    scroll->Movement = ScrollRect::MovementType::Clamped;
    app.DragAt({540, 960}, {0, -300}, 10);
    EXPECT_NEAR(Offset(), 0.0f, 1e-3f);
}

TEST_F(ScrollRectTest, TheWheelScrollsWithTheSameEdgesAsADrag) {
    // Sends one scroll event at a screen point and runs the frame that handles it. Negative
    // notches scroll down.
    auto wheel = [this](float x, float y, float notches) {
        InputEvents::Current().PushScroll({x, y, 0.0f, notches});
        app.RunFrame();
    };
    wheel(540, 960, -2.0f);
    EXPECT_NEAR(Offset(), 2 * scroll->ScrollSensitivity, 1e-2f);
    wheel(100, 200, -2.0f);  // outside the view
    // The view covers x 340 to 740 and y 660 to 1260, so a wheel step at (100, 200) leaves the
    // offset as it was.
    EXPECT_NEAR(Offset(), 2 * scroll->ScrollSensitivity, 1e-2f);
    // Past the top it stretches by less than the wheel asked, then springs back.
    wheel(540, 960, 5.0f);
    EXPECT_LT(Offset(), 0.0f);
    // From an offset of two notches, five notches up would end three above the top if nothing
    // resisted.
    EXPECT_GT(Offset(), 2 * scroll->ScrollSensitivity - 5 * scroll->ScrollSensitivity);
    app.RunFor(1.0);
    EXPECT_NEAR(Offset(), 0.0f, 0.5f);

    scroll->Movement = ScrollRect::MovementType::Clamped;
    // Far more notches than the content is long, so the result is the bottom edge itself.
    wheel(540, 960, -100.0f);
    EXPECT_NEAR(Offset(), 1400.0f, 1e-2f);
    // A sideways trackpad swipe scrolls a list that only moves up and down.
    InputEvents::Current().PushScroll({540, 960, -1.0f, 0.0f});
    app.RunFrame();
    // A sideways step of -1 goes one notch towards the top, while negative vertical steps went
    // down.
    EXPECT_NEAR(Offset(), 1400.0f - scroll->ScrollSensitivity, 1e-2f);
}

TEST_F(ControlsTest, SliderFollowsThePointerAndMovesFillAndHandle) {
    RectTransform& rect = RectTransform::Create("Slider", *canvas);
    rect.SetSizeDelta({500, 40});  // spans x 290..790
    rect.Owner().AddComponent<UIImage>();
    Slider& slider = rect.Owner().AddComponent<Slider>();
    RectTransform& fill = RectTransform::Create("Fill", rect);
    RectTransform& handle = RectTransform::Create("Handle", rect);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    slider.MaxValue = 10.0f;
    slider.WholeNumbers = true;
    std::vector<float> values;
    slider.OnValueChanged += [&](float v) { values.push_back(v); };
    app.RunFrame();
    // The tap lies at 32 % of the width, which is 3.2 out of 10 and becomes 3 in whole numbers.
    // Fill and handle follow the rounded value, so their anchors sit at 0.3 and not at 0.32.
    app.TapAt({290.0f + 500.0f * 0.32f, 960.0f});
    EXPECT_EQ(slider.Value(), 3.0f);
    EXPECT_NEAR(fill.AnchorMax().x, 0.3f, 1e-5f);
    EXPECT_NEAR(handle.AnchorMin().x, 0.3f, 1e-5f);
    // Starts at x 440, where the handle now is, and ends at 1040, well past the slider's right end
    // at 790. The value stops at the maximum.
    app.DragAt({290.0f + 150.0f, 960.0f}, {600.0f, 0.0f}, 6);
    EXPECT_EQ(slider.Value(), 10.0f);
    slider.SetValue(42.0f);  // clamped, and no change to report
    EXPECT_EQ(values.back(), 10.0f);
}

TEST_F(ControlsTest, CanvasScalerMatchesTheDesignHeight) {
    // The factor comes from the height alone: 2560 / 1920 = 1.333. The canvas is then 1440 / 1.333
    // = 1080 units wide.
    ScreenMetrics::SetSize(1440, 2560);
    app.RunFrame();
    EXPECT_NEAR(canvas->Owner().GetComponent<Canvas>()->ScaleFactor(), 2560.0f / 1920.0f, 1e-5f);
    EXPECT_NEAR(canvas->Size().y, 1920.0f, 1e-2f);
    EXPECT_NEAR(canvas->Size().x, 1080.0f, 1e-2f);
    // At the design height the factor is 1, so canvas units and screen pixels agree and both
    // widths below are 1200.
    ScreenMetrics::SetSize(1200, 1920);  // a wider screen: the same height, more width
    app.RunFrame();
    EXPECT_NEAR(canvas->Size().x, 1200.0f, 1e-2f);
    EXPECT_NEAR(canvas->WorldRect().width, 1200.0f, 1e-2f);
}

TEST_F(ControlsTest, SafeAreaKeepsItsRectangleClearOfTheInsets) {
    // Leaves 80 px free at either end of the height: the area runs from 80 to 80 + 1760 = 1840 of
    // 1920.
    ScreenMetrics::SetSafeArea(Rect{0, 80, 1080, 1760});
    RectTransform& rect = RectTransform::Create("Safe", *canvas);
    rect.Owner().AddComponent<SafeArea>();
    app.RunFrame();
    Rect world = rect.WorldRect();
    EXPECT_NEAR(world.YMin(), 80.0f, 1e-3f);
    EXPECT_NEAR(world.YMax(), 1840.0f, 1e-3f);
}

// A best-fit label breaks its lines between words, never inside one: a word
// too wide for the box shrinks the text as it would unwrapped, while words that
// fit may still share the box over several lines.
TEST_F(ControlsTest, BestFitShrinksAWordRatherThanBreakingIt) {
    struct Case {
        const char* Text;
        bool WrapsLarger;  // wrapped, it fits at a larger size than on one line
    };
    for (const Case& c : {Case{"Freischalten", false}, Case{"Heute spielen", true}}) {
        // Builds a label in the same 260x140 box with the same size range each time. Only the
        // wrapping differs, so any difference in the resolved size comes from it.
        auto label = [&](bool wrap) -> Text& {
            RectTransform& rect = RectTransform::Create("Label", *canvas);
            rect.SetSizeDelta({260, 140});
            Text& text = rect.Owner().AddComponent<Text>();
            text.SetText(c.Text);
            // Best fit starts from 56 at most and may go down to 20.
            text.FontSize = text.MaxFontSize = 56;
            text.MinFontSize = 20;
            text.BestFit = true;
            text.Wrap = wrap;
            return text;
        };
        Text& wrapped = label(true);
        Text& oneLine = label(false);
        // If the text fitted on one line at 56, both labels would resolve to 56 and the comparison
        // below would prove nothing.
        ASSERT_LT(oneLine.ResolvedFontSize(), 56) << c.Text << " must be too wide for the box";
        if (c.WrapsLarger) {
            EXPECT_GT(wrapped.ResolvedFontSize(), oneLine.ResolvedFontSize()) << c.Text;
        } else {
            EXPECT_EQ(wrapped.ResolvedFontSize(), oneLine.ResolvedFontSize()) << c.Text;
        }
    }
}

TEST_F(ControlsTest, LocalizedTextFillsParametersAndFollowsTheLanguage) {
    // The game's own tables; the language is put back afterwards.
    Localization& localization = Localization::Default();
    // Localization::Default() is shared with other tests, so the current language is kept for the
    // last line.
    std::string before = localization.CurrentLanguageCode();
    ASSERT_TRUE(localization.SetCurrentLanguageCode("en"));
    RectTransform& rect = RectTransform::Create("Label", *canvas);
    Text& text = rect.Owner().AddComponent<Text>();
    LocalizedText& term = rect.Owner().AddComponent<LocalizedText>();
    term.SetParameter("VALUE", "12");
    term.SetTerm("album/levelscount");
    EXPECT_EQ(text.GetText(), *localization.Translate("album/levelscount", {{"VALUE", "12"}}));
    // The comparison above would also hold if neither side filled in the parameter, so the number
    // is looked for on its own.
    EXPECT_NE(text.GetText().find("12"), std::string::npos);
    std::string english = text.GetText();
    ASSERT_TRUE(localization.SetCurrentLanguageCode("de"));
    // No frame is run in between: the label changes as soon as the language does, and it keeps its
    // parameter.
    EXPECT_NE(text.GetText(), english);
    EXPECT_NE(text.GetText().find("12"), std::string::npos);
    term.SetTerm("gallery/missing");
    // A term without a translation is shown as its own key.
    EXPECT_EQ(text.GetText(), "gallery/missing");
    localization.SetCurrentLanguageCode(before);
}

TEST_F(ControlsTest, AnimatorPlaysClipsByTriggerAndSettlesThePreviousOne) {
    RectTransform& rect = RectTransform::Create("Tile", *canvas);
    Animator& animator = rect.Owner().AddComponent<Animator>();
    // A clip is registered as a function that builds its tween from the object it is given.
    animator.AddClip("Bump", [](GameObject& object) {
        return Sequence::Create().Append(object.GetRectTransform()->DOScale(1.5f, 0.5f));
    });
    animator.AddClip("Pressed", [](GameObject& object) {
        return Sequence::Create().Append(object.GetRectTransform()->DOScale(0.5f, 0.5f));
    });
    animator.SetTrigger("Bump");
    // Only 0.1 s of the 0.5 s clip has passed, so "Bump" is still running when the next trigger
    // arrives.
    app.RunFor(0.1);
    animator.SetTrigger("Pressed");  // "Bump" jumps to its end first
    EXPECT_EQ(animator.CurrentClip(), "Pressed");
    app.RunFor(0.6);
    // The scale ends at the 0.5 of "Pressed"; a "Bump" still running beside it would pull towards
    // 1.5.
    EXPECT_NEAR(rect.LocalScale().x, 0.5f, 1e-4f);
    animator.SetTrigger("Unknown");
    // A trigger without a clip is still counted, but it starts nothing.
    EXPECT_EQ(animator.TriggerCount("Unknown"), 1);
    EXPECT_FALSE(animator.IsPlaying());
}

TEST_F(ControlsTest, ParticleEmitterBurstsStreamsAndReportsItsEndOnce) {
    RectTransform& rect = RectTransform::Create("Burst", *canvas);
    ParticleSystem& particles = rect.Owner().AddComponent<ParticleSystem>();
    particles.PlayOnEnable = false;
    particles.Bursts = {{0.0f, 20}, {0.5f, 5}};
    particles.RateOverTime = 10.0f;
    particles.Duration = 1.0f;
    // Equal ends of the range give each particle a life of exactly 2 s, which makes the counts
    // below predictable.
    particles.Lifetime = {2.0f, 2.0f};
    particles.StartColor = Color{1, 0, 0, 1};
    particles.StartColor2 = Color{0, 0, 1, 1};
    int stopped = 0;
    particles.OnStopped += [&] { ++stopped; };
    particles.Play();
    // Only the burst at time 0 shows yet: at 10 per second, 0.01 s yields a tenth of a particle.
    particles.Simulate(0.01f);
    EXPECT_EQ(particles.ParticleCount(), 20);
    // The clock now stands at 1 s, the full duration: 20 + 5 + 10 = 35 particles, none old enough
    // to die, and emission is over.
    particles.Simulate(0.99f);  // the second burst and ten from the rate
    EXPECT_EQ(particles.ParticleCount(), 35);
    EXPECT_FALSE(particles.IsEmitting());
    particles.Simulate(2.0f);  // the last ones were born at 1 s
    EXPECT_EQ(particles.ParticleCount(), 0);
    // Simulating on with no particles left must not report the end a second time.
    particles.Simulate(1.0f);
    EXPECT_EQ(stopped, 1);
}

// Keeps the quads an image draws.
class QuadRecorder : public NullRenderer {
public:
    void DrawQuad(const Quad& quad) override { Quads.push_back(quad); }
    std::vector<Quad> Quads;
};

TEST_F(ControlsTest, SlicedPanelsKeepTheirCornersAndPreserveAspectFitsInside) {
    QuadRecorder recorder;
    RectTransform& rect = RectTransform::Create("Panel", *canvas);
    rect.SetSizeDelta({300, 100});
    UIImage& image = rect.Owner().AddComponent<UIImage>();
    auto sprite = std::make_shared<Sprite>();
    sprite->Size = {40, 40};
    sprite->BorderLeft = sprite->BorderRight = sprite->BorderTop = sprite->BorderBottom = 15;
    image.SetSprite(sprite);
    image.Type = UIImage::ImageType::Sliced;
    // The image is drawn straight into the recorder, so the list holds its quads and nothing else
    // from the scene.
    UIDrawContext context(&recorder, 1080, 1920);
    context.Begin(rect.LocalToWorld(), 1.0f, std::nullopt);
    image.Draw(context);
    ASSERT_EQ(recorder.Quads.size(), 9u);
    // The top-left corner cell stays 15x15, the middle one takes the rest.
    const Quad& corner = recorder.Quads[0];
    EXPECT_NEAR(corner.Corners[1].x - corner.Corners[0].x, 15.0f, 1e-3f);
    EXPECT_NEAR(corner.Corners[3].y - corner.Corners[0].y, 15.0f, 1e-3f);
    const Quad& middle = recorder.Quads[4];
    // 300 - 15 - 15 = 270 for the middle, whose texture starts after the left border at 15 / 40 =
    // 0.375.
    EXPECT_NEAR(middle.Corners[1].x - middle.Corners[0].x, 270.0f, 1e-3f);
    EXPECT_NEAR(middle.Uvs[0].x, 15.0f / 40.0f, 1e-5f);

    image.Type = UIImage::ImageType::Simple;
    image.PreserveAspect = true;
    Rect drawn = image.DrawnRect();
    EXPECT_NEAR(drawn.width, 100.0f, 1e-3f);  // a square sprite in a 300x100 box
    // DrawnRect is in local units around the centre, so a width of 100 starts at -50.
    EXPECT_NEAR(drawn.x, -50.0f, 1e-3f);
}

TEST_F(ControlsTest, FilledImagesDrawTheFilledPartOnly) {
    QuadRecorder recorder;
    RectTransform& rect = RectTransform::Create("Bar", *canvas);
    rect.SetSizeDelta({200, 20});
    UIImage& image = rect.Owner().AddComponent<UIImage>();
    image.SetSprite(SpriteCache::White());
    image.Type = UIImage::ImageType::Filled;
    image.FillAmount = 0.25f;
    image.Origin = 1;  // from the right
    UIDrawContext context(&recorder, 1080, 1920);
    context.Begin(rect.LocalToWorld(), 1.0f, std::nullopt);
    image.Draw(context);
    ASSERT_EQ(recorder.Quads.size(), 1u);
    // The bar spans x 440 to 640. A quarter of 200 is 50, and filled from the right that is 590 to
    // 640.
    EXPECT_NEAR(recorder.Quads[0].Corners[0].x, 540.0f + 50.0f, 1e-3f);
    EXPECT_NEAR(recorder.Quads[0].Corners[1].x, 540.0f + 100.0f, 1e-3f);
    // The texture is cut together with the shape: the last quarter starts at u = 1 - 0.25 = 0.75,
    // so the picture is not squeezed.
    EXPECT_NEAR(recorder.Quads[0].Uvs[0].x, 0.75f, 1e-5f);
}

}  // namespace
}  // namespace pw
