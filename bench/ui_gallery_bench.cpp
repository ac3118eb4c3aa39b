#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/input_events.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_window.h"
#include "platform/services/paths.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "scenes/gallery_scene.h"
#include "scenes/scene_registry.h"

namespace pw {
namespace {

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr const char* Rows = "GalleryCanvas/Gallery/Panel/Content/Rows/List/Content";

// Time that moves only with the frames, so the gallery runs the same every time.
class FrameClock : public ClockSource {
public:
    DateTime Now() override { return _now; }
    double Realtime() override { return _realtime; }
    void OnFrame(double delta) override {
        _realtime += delta;
        _now = _now.AddSeconds(delta);
    }

private:
    DateTime _now{2026, 12, 23, 10, 0, 0};
    double _realtime = 0.0;
};

// The gallery on SDL's software renderer at the design size.
class Gallery {
public:
    Gallery() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Paths::SetAssetsPath(PW_BENCH_ASSETS_DIR);
        Clock::SetSource(&_clock);
        Engine::Reset();
        WindowOptions options;
        options.Headless = true;
        options.ForceSoftware = true;
        options.Width = 1080;
        options.Height = 1920;
        options.VSync = false;
        _window = std::make_unique<SdlWindow>(options);
        UISystem::Install();
        UISystem::SetRenderer(&_window->GetRenderer());
        RegisterAllScenes();
        SceneManager::LoadScene(GalleryScene::Name);
        // Past the popup's opening, so every frame after this looks the same.
        for (int i = 0; i < 60; ++i)
            Frame();
    }
    ~Gallery() {
        Engine::Reset();
        UISystem::SetRenderer(nullptr);
        _window.reset();
        Clock::SetSource(nullptr);
    }

    void Frame() {
        Engine::RunFrame(FrameSeconds);
        _window->GetRenderer().Present();
    }

    static int LiveRows() {
        int live = 0;
        if (GameObject* content = GameObject::FindInScenes(Rows)) {
            for (GameObject* placeholder : content->Children()) {
                if (placeholder->Name() == "list_item" && placeholder->ChildCount() == 1) ++live;
            }
        }
        return live;
    }

private:
    FrameClock _clock;
    std::unique_ptr<SdlWindow> _window;
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// One whole frame of the gallery (input, layout, drawing every control,
// particles and the popup) in the software renderer.
void BM_GalleryFrame(benchmark::State& state) {
    Gallery gallery;
    std::vector<double> frames;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        gallery.Frame();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    state.counters["median_ms"] = Median(frames);
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The list scrolled from its first row to its last and back, one step per
// frame; the live rows stay at what the viewport holds.
void BM_GalleryListScroll(benchmark::State& state) {
    Gallery gallery;
    RectTransform* content = GameObject::FindInScenes(Rows)->GetRectTransform();
    float end = content->Size().y - 436.0f;
    float offset = 0.0f, step = 240.0f;
    int mostLive = 0;
    std::vector<double> frames;
    for (auto _ : state) {
        offset += step;
        if (offset > end || offset < 0.0f) {
            step = -step;
            offset += 2 * step;
        }
        content->SetAnchoredPosition({content->AnchoredPosition().x, offset});
        auto start = std::chrono::steady_clock::now();
        gallery.Frame();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        mostLive = std::max(mostLive, Gallery::LiveRows());
    }
    state.counters["median_ms"] = Median(frames);
    state.counters["most_live_rows"] = mostLive;
}
BENCHMARK(BM_GalleryListScroll)->Unit(benchmark::kMillisecond)->Iterations(900);

}  // namespace
}  // namespace pw
