// The scratch card at full screen on the headless renderer (540x960, 1080x1920
// or 2160x3840 output): one whole frame of a finger dragging over it (input,
// stamps, coverage report, the layer recomposed under the stroke and uploaded,
// the canvas drawn and the device waited for), and the stamping of such a frame
// with the game's brush and spacing on the game's 780 x 780 mask, with the
// running coverage against stamping followed by a recount of the whole mask.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "gameplay_ui/erase_progress.h"
#include "gameplay_ui/scratch_card.h"
#include "gameplay_ui/scratch_card_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/brush.h"
#include "platform/render/brush_stamp.h"
#include "platform/render/input_events.h"
#include "platform/render/render_texture.h"
#include "platform/render/sdl_window.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace pw {
namespace {

constexpr int Width = 1080;
constexpr int Height = 1920;
constexpr int GameMaskSide = 780;
// A brisk finger: 40 design pixels per frame at 60 frames a second.
constexpr float StepPixels = 40.0f;

// Where the finger is at frame `frame`: sweeps left and right while moving down
// and up, so every frame erases fresh layer.
Vector2 FingerAt(int frame) {
    float along = static_cast<float>(frame) * StepPixels;
    float row = std::floor(along / 900.0f);
    float x = std::fmod(along, 900.0f);
    if (static_cast<int>(row) % 2 == 1) x = 900.0f - x;
    float y = 100.0f + std::fmod(row * 90.0f, 1700.0f);
    return {90.0f + x, y};
}

struct ScratchScene {
    std::unique_ptr<SdlWindow> Window;
    ScratchCard* Card = nullptr;
    int Frame = 0;

    explicit ScratchScene(bool software, int outputWidth = Width) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        WindowOptions options;
        options.Headless = true;
        options.Width = outputWidth;
        options.Height = outputWidth * Height / Width;
        options.VSync = false;
        options.ForceSoftware = software;
        Window = std::make_unique<SdlWindow>(options);
        Engine::Reset();
        UISystem::Install();
        UISystem::SetRenderer(&Window->GetRenderer());
        SceneManager::CreateScene("Bench");
        RectTransform& canvas = RectTransform::Create("Canvas");
        canvas.Owner().AddComponent<Canvas>();
        ScratchCardManager& manager = ScratchCardManager::Create(canvas);
        manager.EnableRuleDelay = 1e9f;  // no game around to allow it
        Card = manager.Card;
        Run();
        Run();
        Push(PointerPhase::Down);
        Run();
    }
    ~ScratchScene() {
        Engine::Reset();
        UISystem::SetRenderer(nullptr);
    }
    void Push(PointerPhase phase) {
        Vector2 at = FingerAt(Frame++);
        InputEvents::Current().Push({phase, 0, true, at.x, at.y});
    }
    void Run() {
        Engine::RunFrame(1.0 / 60.0);
        Window->GetRenderer().Present();
    }
};

// Argument 0: OpenGL through EGL (its rasteriser runs on worker threads), 1: the
// software renderer on this thread.
void BM_ScratchingFrame(benchmark::State& state) {
    ScratchScene scene(state.range(0) != 0, static_cast<int>(state.range(1)));
    state.SetLabel(scene.Window->GetRenderer().Name());
    long long stamps = 0;
    for (auto _ : state) {
        scene.Push(PointerPhase::Move);
        scene.Run();
        stamps += scene.Card->LastStampCount();
    }
    state.counters["stamps_per_frame"] =
        static_cast<double>(stamps) / static_cast<double>(state.iterations());
    state.counters["coverage"] = scene.Card->GetRenderTexture()->Coverage();
}
// Main-thread CPU at the design size, then every thread's (the renderer's workers
// included) at each output size.
BENCHMARK(BM_ScratchingFrame)
    ->Args({0, Width})
    ->Args({1, Width})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_ScratchingFrame)
    ->ArgsProduct({{0, 1}, {540, 1080, 2160}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->MeasureProcessCPUTime();

// The same scene with no finger on it: what the frame costs without scratching.
void BM_IdleFrame(benchmark::State& state) {
    ScratchScene scene(state.range(0) != 0, static_cast<int>(state.range(1)));
    state.SetLabel(scene.Window->GetRenderer().Name());
    scene.Push(PointerPhase::Up);
    scene.Run();
    for (auto _ : state) {
        scene.Run();
    }
}
BENCHMARK(BM_IdleFrame)
    ->ArgsProduct({{0, 1}, {540, 1080, 2160}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->MeasureProcessCPUTime();

// What the renderer alone pays for the layer: a full-screen texture drawn every
// frame, with (argument 1) or without (0) a 160 x 160 patch of it uploaded first,
// as a scratching frame does. Counted over every thread.
void BM_LayerUploadOnRenderer(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    WindowOptions options;
    options.Headless = true;
    options.Width = Width;
    options.Height = Height;
    options.VSync = false;
    SdlWindow window(options);
    Renderer& renderer = window.GetRenderer();
    state.SetLabel(renderer.Name());
    Image layer(Width, Height, {200, 200, 210, 255});
    TextureHandle texture = renderer.CreateTexture(layer);
    int frame = 0;
    for (auto _ : state) {
        if (state.range(0) != 0) {
            Vector2 at = FingerAt(frame++);
            PixelRect patch{static_cast<int>(at.x) - 80, static_cast<int>(at.y) - 80, 160, 160};
            const std::uint8_t* origin =
                layer.Data() + (static_cast<std::size_t>(patch.Y) * Width + patch.X) * 4;
            renderer.UpdateTexture(texture, patch, origin, layer.Pitch());
        }
        renderer.Clear(Color::Black());
        renderer.DrawQuad(Quad::FromRect({0.0f, 0.0f, Width, Height}, Color::White(), texture));
        renderer.Present();
    }
    renderer.DestroyTexture(texture);
}
BENCHMARK(BM_LayerUploadOnRenderer)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->MeasureProcessCPUTime();

// The stamping alone, as the card does it with the game's brush and spacing on
// the game's mask; recount_ratio is the cost with a full recount over the cost
// with the running sum.
void BM_StampingCoverageRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ScratchScene scene(true, 540);
    const Brush& brush = *scene.Card->Eraser;
    float side = scene.Card->BrushScale.x * static_cast<float>(brush.Width());
    int spacing = scene.Card->StampSpacing();
    RenderTexture running(GameMaskSide, GameMaskSide), recount(GameMaskSide, GameMaskSide);
    running.Clear({255, 255, 255, 255});
    recount.Clear({255, 255, 255, 255});
    double runningSeconds = 0.0, recountSeconds = 0.0;
    int frame = 0;
    long long stamps = 0;
    for (auto _ : state) {
        // The finger's path, folded onto the smaller mask.
        Vector2 from = FingerAt(frame) * 0.7f, to = FingerAt(frame + 1) * 0.7f;
        ++frame;
        std::vector<BrushStamp> stroke =
            StampsAlongSegment({from.x, from.y}, {to.x, to.y}, spacing);
        stamps += static_cast<long long>(stroke.size());
        auto t0 = Clock::now();
        running.DrawStamps(stroke, brush, side, side);
        benchmark::DoNotOptimize(running.Coverage());
        auto t1 = Clock::now();
        recount.DrawStamps(stroke, brush, side, side);
        benchmark::DoNotOptimize(recount.RecountCoverage());
        auto t2 = Clock::now();
        runningSeconds += std::chrono::duration<double>(t1 - t0).count();
        recountSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    auto frames = static_cast<double>(state.iterations());
    state.counters["stamps_per_frame"] = static_cast<double>(stamps) / frames;
    state.counters["running_us"] = runningSeconds * 1e6 / frames;
    state.counters["recount_us"] = recountSeconds * 1e6 / frames;
    state.counters["recount_ratio"] = runningSeconds > 0.0 ? recountSeconds / runningSeconds : 0.0;
}
BENCHMARK(BM_StampingCoverageRatio)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pw
