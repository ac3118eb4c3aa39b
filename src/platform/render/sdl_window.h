#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/sdl_renderer.h"

struct SDL_Window;
union SDL_Event;

namespace pw {

class InputEvents;

struct WindowOptions {
    // No display: SDL's offscreen driver (OpenGL through EGL), or the software
    // renderer over a surface when that fails.
    bool Headless = false;
    // Skip OpenGL and draw with SDL's software renderer (window or surface).
    bool ForceSoftware = false;
    // A window draws with OpenGL even where no graphics device is found.
    bool ForceOpenGl = false;
    // Window size in points; in headless runs the output size in pixels.
    int Width = 540;
    int Height = 960;
    bool VSync = true;
    std::string Title = "Peekaword";
};

// The SDL2 window (or headless output) with its renderer, turning SDL events
// into pointer events, the back key, pause and quit.
class SdlWindow {
public:
    // Throws std::runtime_error with SDL's description when no renderer opens.
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SdlRenderer& GetRenderer() { return *_renderer; }
    // Whether the first choice of renderer failed and the fallback is in use.
    bool UsingFallback() const { return _fallback; }
    bool Headless() const { return _options.Headless; }
    // "opengl on offscreen: llvmpipe (LLVM 15.0.6, 256 bits), 4.5 (Core Profile) Mesa 22.3.6"
    std::string Description() const;

    // Drains SDL's queue: the left mouse button and touches become pointer
    // events in design pixels, Escape and the Android back key the back key.
    void PollEvents(InputEvents& input);
    // Feeds one SDL event through the same translation (tests push their own).
    void HandleEvent(const SDL_Event& event, InputEvents& input);

    // The window was closed (or the process asked to quit).
    bool QuitRequested() const { return _quit; }
    void RequestQuit() { _quit = true; }
    // A focus change since the last call: true when the game should pause.
    std::optional<bool> TakePauseChange();

    // A window point (mouse coordinates) in design pixels.
    Vector2 WindowToDesign(float x, float y) const;

private:
    void CreateOutput();
    bool TryAccelerated();
    void CreateSoftware();
    void CancelPointers(InputEvents& input);
    int FingerSlot(std::int64_t touchFinger, bool allocate);

    WindowOptions _options;
    SDL_Window* _window = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    bool _fallback = false;
    bool _copiesChanges = false;  // frames shown by copying from the back buffer
    bool _quit = false;
    bool _mouseDown = false;
    std::optional<bool> _pauseChange;
    std::map<std::int64_t, int> _fingers;  // SDL finger id -> our finger index
};

}  // namespace pw
