#pragma once

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "support/fake_clock.h"

namespace pw {

// A fresh engine world for one test, on a fake clock, with one empty scene
// "Test" that new objects go into. Frames have a fixed delta (1/60 s by default).
// The destructor tears the world down (OnDisable/OnDestroy run).
//
//     TestScene scene;
//     auto& caret = scene.Add<BlinkingCaret>("Field");
//     scene.RunFor(1.5);
class TestScene {
public:
    static constexpr double DefaultFrameDelta = 1.0 / 60.0;

    explicit TestScene(DateTime start = DateTime(2026, 12, 23, 10, 0, 0));
    ~TestScene();
    TestScene(const TestScene&) = delete;
    TestScene& operator=(const TestScene&) = delete;

    // A new active object (under `parent`, else a root) with a T on it.
    template <class T, class... Args>
    T& Add(std::string name, GameObject* parent = nullptr, Args&&... args) {
        return Create(std::move(name), parent).AddComponent<T>(std::forward<Args>(args)...);
    }
    GameObject& Create(std::string name, GameObject* parent = nullptr);

    void RunFrame() { Engine::RunFrame(FrameDelta); }
    void RunFrames(int count);
    // Runs whole frames until at least `seconds` of frame time have passed.
    void RunFor(double seconds);

    FakeClock& Clock() { return _clock; }
    Scene& GetScene() { return *_scene; }

    double FrameDelta = DefaultFrameDelta;

private:
    FakeClock _clock;
    Scene* _scene = nullptr;
};

}  // namespace pw
