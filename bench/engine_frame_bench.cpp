/*
 * Measures what one engine frame and one lookup by type cost in a well-filled scene. Both
 * benchmarks build the same world before their timed loop and reset the engine after it, so
 * neither run inherits objects from the other.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/wait_for_seconds.h"
#include "platform/tween/tween.h"

namespace pw {
namespace {

class Ticker : public Component {
public:
    float Value = 0.0f;

protected:
    void Update() override { Value += Time::DeltaTime(); }
};

class Waiter : public Component {
public:
    int Wakes = 0;
    Routine Loop() {
        while (true) {
            // At the 1/60 s step used here a quarter of a second is about 15 frames, so the
            // routine is idle in most of them.
            co_await WaitForSeconds(0.25);
            ++Wakes;
        }
    }

protected:
    void Start() override { StartRoutine(Loop()); }
};

// A busy screen: 2000 components on 200 objects (a tenth with a routine) and 500
// tweens running yoyo loops.
void BuildWorld() {
    Engine::Reset();
    SceneManager::CreateScene("Bench");
    for (int i = 0; i < 200; ++i) {
        GameObject& o = GameObject::Create("Item" + std::to_string(i));
        for (int c = 0; c < 9; ++c)
            o.AddComponent<Ticker>();
        o.AddComponent<Waiter>();
    }
    int made = 0;
    for (auto* ticker : GameObject::FindObjectsOfType<Ticker>()) {
        if (made++ >= 500) break;
        Tween::To([ticker] { return ticker->Value; }, [ticker](float v) { ticker->Value = v; },
                  1.0f, 0.5f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetTarget(ticker);
    }
    // One frame ahead of the timed loops, so whatever the engine does only on a world's first
    // frame stays out of the measurement.
    Engine::RunFrame(1.0 / 60.0);
}

void BM_EngineFrame(benchmark::State& state) {
    BuildWorld();
    for (auto _ : state)
        Engine::RunFrame(1.0 / 60.0);
    state.counters["tweens"] = Tween::ActiveCount();
    Engine::Reset();
}
BENCHMARK(BM_EngineFrame);

void BM_FindObjectOfType(benchmark::State& state) {
    BuildWorld();
    for (auto _ : state)
        benchmark::DoNotOptimize(GameObject::FindObjectOfType<Waiter>());
    Engine::Reset();
}
BENCHMARK(BM_FindObjectOfType);

}  // namespace
}  // namespace pw
