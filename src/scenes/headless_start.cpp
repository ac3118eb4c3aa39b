/*
 * Runs the program with a headless window and steps its frames on request. The constructor sets up
 * scenes, window, renderer and interface before it asks for the Loading scene, and the destructor
 * takes them down while the renderer is still alive.
 */
#include "scenes/headless_start.h"

#include "frame/loader.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/font.h"
#include "platform/render/sdl_window.h"
#include "platform/ui/ui_system.h"
#include "scenes/scene_registry.h"

namespace pw {

namespace {
constexpr double FrameSeconds = 1.0 / 60.0;
}

HeadlessStart::HeadlessStart(int width, int height) {
    RegisterAllScenes();
    WindowOptions options;
    options.Headless = true;
    options.Width = width;
    options.Height = height;
    _window = std::make_unique<SdlWindow>(options);
    Renderer::SetCurrent(&_window->GetRenderer());
    UISystem::Install();
    UISystem::SetRenderer(&_window->GetRenderer());
    SceneManager::LoadSceneAsync("Loading");
}

HeadlessStart::~HeadlessStart() {
    Engine::Pause(true);
    Engine::Quit();
    Engine::Reset();
    // Must come before the window is reset, because this clears cached textures that belong to its
    // renderer.
    UISystem::SetRenderer(nullptr);
    Renderer::SetCurrent(nullptr);
    _window.reset();
    Font::ClearCache();
}

void HeadlessStart::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Engine::RunFrame(FrameSeconds);
        _window->GetRenderer().Present();
    }
}

std::optional<int> HeadlessStart::RunToFirstInteractiveFrame(int maxFrames) {
    bool loaderSeen = false;
    for (int frame = 1; frame <= maxFrames; ++frame) {
        RunFrames(1);
        if (Loader::Exists()) {
            Loader::Instance()->MinLoadingTimeSeconds = 0.0f;
            loaderSeen = true;
        }
        // Before the loader has appeared, the Loading scene may simply not be loaded yet, so its
        // absence counts only afterwards. The result counts frames from 1.
        if (loaderSeen && !SceneManager::IsLoaded("Loading")) return frame;
    }
    return std::nullopt;
}

}  // namespace pw
