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

#include "platform/services/paths.h"
#include "scenes/headless_start.h"

namespace pw {
namespace {

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_StartToFirstInteractiveFrame(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int frames = 0;
    for (auto _ : state) {
        std::filesystem::path data =
            std::filesystem::temp_directory_path() /
            ("peekaword-start-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(data);
        Paths::SetPersistentDataPath(data.string());
        double started = ThreadSeconds();
        // Interactive once the loading scene is gone and the first screen is up.
        auto game = std::make_unique<HeadlessStart>(1080, 1920);
        frames = game->RunToFirstInteractiveFrame(2000).value_or(-1);
        state.SetIterationTime(ThreadSeconds() - started);
        state.PauseTiming();
        game.reset();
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
