// From launch to the first interactive frame on the headless OpenGL renderer,
// with the loader's minimum time set to 0: the main thread's CPU time (the
// work the player waits for), over a fresh data folder each time, like a first
// start.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "frame/loader.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/font.h"
#include "platform/render/sdl_window.h"
#include "platform/services/paths.h"
#include "platform/ui/ui_system.h"
#include "scenes/scene_registry.h"

namespace pw {
namespace {

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_StartToFirstInteractiveFrame(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    RegisterAllScenes();
    int frames = 0;
    for (auto _ : state) {
        std::filesystem::path data =
            std::filesystem::temp_directory_path() /
            ("peekaword-start-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(data);
        Paths::SetPersistentDataPath(data.string());
        double started = ThreadSeconds();
        WindowOptions options;
        options.Headless = true;
        options.Width = 1080;
        options.Height = 1920;
        auto window = std::make_unique<SdlWindow>(options);
        Renderer::SetCurrent(&window->GetRenderer());
        UISystem::Install();
        UISystem::SetRenderer(&window->GetRenderer());
        SceneManager::LoadSceneAsync("Loading");
        frames = 0;
        // Interactive once the loading scene is gone and the first screen is up.
        bool loaderSeen = false;
        while (frames < 2000) {
            Engine::RunFrame(1.0 / 60.0);
            window->GetRenderer().Present();
            ++frames;
            if (Loader::Exists()) {
                Loader::Instance()->MinLoadingTimeSeconds = 0.0f;
                loaderSeen = true;
            }
            if (loaderSeen && !SceneManager::IsLoaded("Loading")) break;
        }
        state.SetIterationTime(ThreadSeconds() - started);
        state.PauseTiming();
        Engine::Pause(true);
        Engine::Quit();
        Engine::Reset();
        UISystem::SetRenderer(nullptr);
        Renderer::SetCurrent(nullptr);
        window.reset();
        Font::ClearCache();
        Paths::SetPersistentDataPath("");
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToFirstInteractiveFrame)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pw
