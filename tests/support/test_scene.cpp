/*
 * Resets the engine before and after a test, so objects of one test do not reach the next, and
 * steps it by FrameDelta. That field is read at each call, so a test may change it between runs.
 */
#include "support/test_scene.h"

#include <cmath>

#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

namespace pw {

TestScene::TestScene(DateTime start) : _clock(start) {
    Engine::Reset();
    Time::SetTimeScale(1.0f);
    _scene = &SceneManager::CreateScene("Test");
}

TestScene::~TestScene() {
    Engine::Reset();
}

GameObject& TestScene::Create(std::string name, GameObject* parent) {
    return GameObject::Create(std::move(name), parent);
}

void TestScene::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        RunFrame();
}

void TestScene::RunFor(double seconds) {
    // The small allowance keeps 1.0 s at 60 frames, not 61, despite rounding.
    int frames = static_cast<int>(std::ceil(seconds / FrameDelta - 1e-6));
    RunFrames(frames);
}

}  // namespace pw
