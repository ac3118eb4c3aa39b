#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/date_time.h"
#include "platform/engine/math.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "support/fake_clock.h"

namespace pw {

class GameObject;
class NullRenderer;
class Renderer;
class Scene;
class SdlWindow;

// Boots the game's scenes (or a test's own objects) headless on a fake clock
// and drives them like a player: frames, taps and drags through the event
// system at an object's place on screen, the back key, reading texts and
// visibility, screenshots. With Options::Render the real SDL renderer draws
// offscreen (screenshots have pixels); otherwise a null renderer stands in and
// nothing is drawn. A test that fails leaves a screenshot of the last frame in
// ScreenshotDir().
//
//     TestApp app({.Render = true});
//     app.LoadScene("gallery");
//     app.RunFrames(2);
//     EXPECT_TRUE(app.Tap("Gallery/Buttons/Primary"));
class TestApp {
public:
    struct Options {
        bool Render = false;
        DateTime Start = DateTime(2026, 12, 23, 10, 0, 0);
        double FrameDelta = 1.0 / 60.0;
        // The rendered output's size; the screen then takes the design canvas's shape.
        int Width = static_cast<int>(Renderer::ReferenceWidth);
        int Height = static_cast<int>(Renderer::ReferenceHeight);
    };

    TestApp();
    explicit TestApp(Options options);
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    // A registered scene, built now; false (with the engine's warning) if not.
    bool LoadScene(const std::string& name);
    // An empty scene to build into; new objects go there.
    Scene& CreateScene(const std::string& name = "Test");

    void RunFrame();
    void RunFrames(int count);
    // Whole frames until at least `seconds` of frame time have passed.
    void RunFor(double seconds);
    // Frames until `condition` holds (checked before each frame); false if it
    // still does not after `maxSeconds`.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);

    // An active object by name path ("Canvas/Panel/OK"; see GameObject::FindInScenes).
    GameObject* Find(const std::string& path) const;
    // The object's rectangle in screen pixels (y up), clipped by nothing.
    std::optional<Rect> ScreenRectOf(const std::string& path) const;

    // Presses and releases at the centre of the object's rectangle, one frame
    // each. False when the object is not found or not on screen. Whatever is
    // on top at that point gets the tap, as for a player.
    bool Tap(const std::string& path);
    // At a screen point (pixels, y up).
    void TapAt(Vector2 screen);
    // Presses at the object's centre, moves by `delta` (screen pixels, y up) in
    // `steps` frames and releases.
    bool Drag(const std::string& path, Vector2 delta, int steps = 10);
    void DragAt(Vector2 from, Vector2 delta, int steps = 10);
    // The back key (Escape) in the next frame.
    void PressBack();

    // The text of the object's Text, or of the first Text under it; "" if none.
    std::string TextOf(const std::string& path) const;
    // Active, not faded out by its groups or its graphic, and on screen.
    bool IsVisible(const std::string& path) const;

    // Draws the current state and writes it as PNG under ScreenshotDir() (or
    // at `path` when it is absolute). The written path, or nothing when no
    // renderer draws pixels.
    std::optional<std::string> Screenshot(const std::string& name);
    // Draws the current state and reads it back; nothing when no renderer
    // draws pixels.
    std::optional<Image> Capture();
    // $PW_SCREENSHOT_DIR, else $TMPDIR/peekaword-screens, else /tmp/peekaword-screens.
    static std::string ScreenshotDir();

    Renderer* GetRenderer() const;
    FakeClock& Clock() { return _clock; }
    double FrameDelta() const { return _options.FrameDelta; }

private:
    Options _options;
    FakeClock _clock;
    std::unique_ptr<SdlWindow> _window;
    std::unique_ptr<NullRenderer> _null;
};

}  // namespace pw
