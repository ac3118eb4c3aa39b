// Scratching a 1024x1024 mask: stamping with the running coverage sum against
// stamping followed by a full recount, the cost a frame would pay without it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/render/brush.h"
#include "platform/render/brush_stamp.h"
#include "platform/render/render_texture.h"

namespace pw {
namespace {

constexpr int MaskSidePixels = 1024;
constexpr float BrushPixels = 64.0f;

// One frame of a drag at quality High: `length` picture pixels, so `length`
// stamps, at a place that moves around the mask from frame to frame.
std::vector<BrushStamp> FrameStroke(int frame, int length) {
    float y = static_cast<float>(64 + (frame * 37) % (MaskSidePixels - 128));
    float x = static_cast<float>(64 + (frame * 53) % (MaskSidePixels - 128 - length));
    if (length <= 1) return {{x, y}};
    return StampsAlongSegment({x, y}, {x + static_cast<float>(length), y}, 1);
}

struct Scratch {
    RenderTexture Mask{MaskSidePixels, MaskSidePixels};
    Brush Shape = Brush::SoftRound(128);
    int Frame = 0;

    Scratch() { Mask.Clear({255, 255, 255, 255}); }
    void StampFrame(int length) {
        std::vector<BrushStamp> stroke = FrameStroke(Frame++, length);
        Mask.DrawStamps(stroke, Shape, BrushPixels, BrushPixels);
    }
};

// The argument is the stamps per frame: a tap, a slow drag, a fast one.
void BM_StampWithRunningCoverage(benchmark::State& state) {
    Scratch scratch;
    for (auto _ : state) {
        scratch.StampFrame(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(scratch.Mask.Coverage());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StampWithRunningCoverage)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_StampWithFullRecount(benchmark::State& state) {
    Scratch scratch;
    for (auto _ : state) {
        scratch.StampFrame(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(scratch.Mask.RecountCoverage());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StampWithFullRecount)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Both ways in one run, so the ratio is read off one line: recount_ratio is
// the frame cost with a full recount divided by the cost with the running sum.
void BM_CoverageRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Scratch running, recount;
    double runningSeconds = 0.0, recountSeconds = 0.0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        running.StampFrame(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(running.Mask.Coverage());
        auto t1 = Clock::now();
        recount.StampFrame(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(recount.Mask.RecountCoverage());
        auto t2 = Clock::now();
        runningSeconds += std::chrono::duration<double>(t1 - t0).count();
        recountSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["running_us"] = runningSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["recount_us"] = recountSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["recount_ratio"] = runningSeconds > 0.0 ? recountSeconds / runningSeconds : 0.0;
}
BENCHMARK(BM_CoverageRatio)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pw
