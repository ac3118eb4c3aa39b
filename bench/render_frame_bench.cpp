// A headless frame of the test card (gradient, shadowed panel, scratch layer,
// text) on the OpenGL renderer through EGL and on the software renderer, and
// the read-back a screenshot costs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/test_card.h"
#include "platform/render/sdl_window.h"

namespace pw {
namespace {

std::unique_ptr<SdlWindow> OpenHeadless(bool software) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    WindowOptions options;
    options.Headless = true;
    options.ForceSoftware = software;
    options.Width = 1080;
    options.Height = 1920;
    return std::make_unique<SdlWindow>(options);
}

void BM_HeadlessFrame(benchmark::State& state) {
    auto window = OpenHeadless(state.range(0) != 0);
    Renderer& renderer = window->GetRenderer();
    state.SetLabel(renderer.Name());
    auto card = std::make_unique<TestCard>(renderer);
    for (auto _ : state) {
        renderer.Clear(Color::Black());
        card->Draw();
        renderer.Present();
    }
    card.reset();
}
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrameWithReadBack(benchmark::State& state) {
    auto window = OpenHeadless(state.range(0) != 0);
    Renderer& renderer = window->GetRenderer();
    state.SetLabel(renderer.Name());
    auto card = std::make_unique<TestCard>(renderer);
    for (auto _ : state) {
        renderer.Clear(Color::Black());
        card->Draw();
        benchmark::DoNotOptimize(renderer.ReadPixels());
        renderer.Present();
    }
    card.reset();
}
BENCHMARK(BM_HeadlessFrameWithReadBack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pw
