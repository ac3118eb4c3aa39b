/*
 * Sets up the process-wide engine, screen, input and UI state for one test, then moves the game on
 * in fixed frame steps. Gestures push a pointer event and run a frame for the game to react to it,
 * one event per frame. Callers give points in screen pixels, and these are turned into design
 * coordinates before they are pushed. Because that state is shared by the process, two of these
 * objects alive at once would reset each other's world.
 */
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/render/input_events.h"
#include "platform/render/null_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_window.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_metrics.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/image_compare.h"

namespace pw {

namespace {

// The result serves as a file name, so the slashes of parameterised tests have to go:
// "Sizes/Menu.Opens/0" becomes "Sizes_Menu.Opens_0". Outside a running test there is no test info,
// and a fixed name is used.
std::string SanitizedTestName() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name()
                                       : std::string("no-test");
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
    }
    return name;
}

}  // namespace

TestApp::TestApp() : TestApp(Options{}) {}

TestApp::TestApp(Options options) : _options(options), _clock(options.Start) {
    // Tests in one process share these globals, so whatever an earlier one left is cleared before
    // the UI and a renderer are attached.
    Engine::Reset();
    Time::SetTimeScale(1.0f);
    ScreenMetrics::Reset();
    InputEvents::Current().Reset();
    InputEvents::Current().SetMultiTouchEnabled(true);
    UISystem::Install();
    if (_options.Render) {
        WindowOptions window;
        window.Headless = true;
        window.Width = _options.Width;
        window.Height = _options.Height;
        window.VSync = false;
        _window = std::make_unique<SdlWindow>(window);
        UISystem::SetRenderer(&_window->GetRenderer());
        // The design size comes from the renderer, not from the options, so visibility checks and
        // taps use the same canvas as the drawing. Without rendering, the metrics keep their reset
        // values.
        Vector2 design = _window->GetRenderer().DesignSize();
        ScreenMetrics::SetSize(design.x, design.y);
    } else {
        _null = std::make_unique<NullRenderer>();
        UISystem::SetRenderer(_null.get());
    }
}

TestApp::~TestApp() {
    // Has to come first: the picture needs the scenes and the renderer, which the lines below take
    // away. With the null renderer nothing is captured and no message is printed.
    if (::testing::Test::HasFailure()) {
        if (auto written = Screenshot(SanitizedTestName() + ".failed")) {
            std::cerr << "[TestApp] screenshot of the failed test: " << *written << "\n";
        }
    }
    Engine::Reset();
    InputEvents::Current().Reset();
    // UISystem was given a plain pointer, so it is cleared before the owners below free the
    // renderer. The engine is reset earlier, so objects are torn down while a renderer is still
    // set.
    UISystem::SetRenderer(nullptr);
    ScreenMetrics::Reset();
    _window.reset();
    _null.reset();
}

bool TestApp::LoadScene(const std::string& name) {
    return SceneManager::LoadScene(name) != nullptr;
}

Scene& TestApp::CreateScene(const std::string& name) {
    return SceneManager::CreateScene(name);
}

void TestApp::RunFrame() {
    Engine::RunFrame(_options.FrameDelta);
    if (Renderer* renderer = GetRenderer()) renderer->Present();
}

void TestApp::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        RunFrame();
}

void TestApp::RunFor(double seconds) {
    // Rounds up to whole frames: at 1/60 s, 0.02 s is 1.2 frames and runs 2. The small allowance
    // stops a rounding error just above a whole number from adding a frame.
    int frames = static_cast<int>(std::ceil(seconds / _options.FrameDelta - 1e-6));
    RunFrames(frames);
}

bool TestApp::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    int frames = static_cast<int>(std::ceil(maxSeconds / _options.FrameDelta - 1e-6));
    // Checks once more than it runs frames, so a condition met by the last frame still counts. A
    // limit of 0 gives one check and no frame.
    for (int i = 0; i <= frames; ++i) {
        if (condition()) return true;
        if (i < frames) RunFrame();
    }
    return false;
}

GameObject* TestApp::Find(const std::string& path) const {
    return GameObject::FindInScenes(path);
}

std::optional<Rect> TestApp::ScreenRectOf(const std::string& path) const {
    GameObject* object = Find(path);
    if (object == nullptr || object->GetRectTransform() == nullptr) return std::nullopt;
    return object->GetRectTransform()->WorldRect();
}

void TestApp::TapAt(Vector2 screen) {
    // Converted once, before the first frame, so the release lands where the press did even if the
    // interface moves in between.
    Vector2 design = EventSystem::ToDesign(screen);
    InputEvents& input = InputEvents::Current();
    // Press and release go into separate frames, so the game passes through a pressed state as it
    // does under a real finger.
    input.Push({PointerPhase::Down, 0, false, design.x, design.y});
    RunFrame();
    input.Push({PointerPhase::Up, 0, false, design.x, design.y});
    RunFrame();
}

bool TestApp::Tap(const std::string& path) {
    std::optional<Rect> rect = ScreenRectOf(path);
    if (!rect || !IsVisible(path)) return false;
    TapAt(rect->Center());
    return true;
}

void TestApp::DragAt(Vector2 from, Vector2 delta, int steps) {
    // At least one step, so the release is always preceded by a move.
    steps = std::max(1, steps);
    InputEvents& input = InputEvents::Current();
    Vector2 design = EventSystem::ToDesign(from);
    input.Push({PointerPhase::Down, 0, false, design.x, design.y});
    RunFrame();
    for (int i = 1; i <= steps; ++i) {
        // Each point is worked out from the start, so rounding does not add up: a delta of 100 in
        // 4 steps visits 25, 50, 75 and 100. The last move already reaches the end, and the
        // release adds no movement. In all the drag takes `steps` + 2 frames.
        Vector2 at = EventSystem::ToDesign(from + delta * (static_cast<float>(i) / steps));
        input.Push({PointerPhase::Move, 0, false, at.x, at.y});
        RunFrame();
    }
    Vector2 end = EventSystem::ToDesign(from + delta);
    input.Push({PointerPhase::Up, 0, false, end.x, end.y});
    RunFrame();
}

bool TestApp::Drag(const std::string& path, Vector2 delta, int steps) {
    std::optional<Rect> rect = ScreenRectOf(path);
    if (!rect || !IsVisible(path)) return false;
    DragAt(rect->Center(), delta, steps);
    return true;
}

void TestApp::PressBack() {
    InputEvents::Current().PushBack();
    RunFrame();
}

std::string TestApp::TextOf(const std::string& path) const {
    GameObject* object = Find(path);
    if (object == nullptr) return "";
    Text* text = object->GetComponent<Text>();
    // A Text on the object itself wins over one below it. A missing object, a missing Text and an
    // empty Text all give "", so a test that must tell them apart needs Find().
    if (text == nullptr) text = object->GetComponentInChildren<Text>();
    return text != nullptr ? text->GetText() : "";
}

bool TestApp::IsVisible(const std::string& path) const {
    GameObject* object = Find(path);
    if (object == nullptr || !object->ActiveInHierarchy()) return false;
    if (CanvasGroup::AlphaOf(*object) <= 0.001f) return false;
    // Only the object's own graphic is checked; one without a graphic, such as a plain container,
    // passes, whatever its children look like.
    if (Graphic* graphic = object->GetComponent<Graphic>()) {
        if (!graphic->Enabled() || graphic->GetColor().a <= 0.001f) return false;
    }
    RectTransform* rect = object->GetRectTransform();
    // Without a rectangle there is no place to test, so being active and not faded is enough.
    if (rect == nullptr) return true;
    Rect world = rect->WorldRect();
    Rect screen{0.0f, 0.0f, ScreenMetrics::Width(), ScreenMetrics::Height()};
    // Touching the screen in part is enough. A rectangle with neither width nor height has no area
    // to overlap with, so it is treated as a point and counts when its position is on screen.
    return world.Overlaps(screen) ||
           (world.width == 0.0f && world.height == 0.0f && screen.Contains(world.Position()));
}

std::string TestApp::ScreenshotDir() {
    if (const char* dir = std::getenv("PW_SCREENSHOT_DIR"); dir != nullptr && *dir != '\0') {
        return dir;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    return base + "/peekaword-screens";
}

std::optional<Image> TestApp::Capture() {
    Renderer* renderer = GetRenderer();
    if (renderer == nullptr || !renderer->DrawsPixels()) return std::nullopt;
    // Draws again without running a frame, so changes made since the last frame show up while game
    // time stands still.
    UISystem::Render();
    Image pixels = renderer->ReadPixels();
    if (pixels.Empty()) return std::nullopt;
    return pixels;
}

std::optional<std::string> TestApp::Screenshot(const std::string& name) {
    std::optional<Image> pixels = Capture();
    if (!pixels) return std::nullopt;
    std::filesystem::path path(name);
    // The extension is appended to the text, not replaced, so "Menu.Opens.failed" keeps its last
    // part and becomes "Menu.Opens.failed.png". An absolute path is used exactly as given.
    if (!path.is_absolute()) path = std::filesystem::path(ScreenshotDir()) / (name + ".png");
    if (!WritePng(*pixels, path.string())) return std::nullopt;
    return path.string();
}

Renderer* TestApp::GetRenderer() const {
    // The constructor creates one of the two renderers, and the window's is used when there is a
    // window.
    if (_window) return &_window->GetRenderer();
    return _null.get();
}

}  // namespace pw
