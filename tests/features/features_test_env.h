#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/game_controller.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/services/paths.h"
#include "platform/services/preferences_store.h"
#include "support/temp_dir.h"
#include "support/test_scene.h"

namespace pw {

// A fresh world on a fake clock (2026-12-23 10:00:00 unless a test moves it), an
// empty preferences store in a temporary data folder, and a game controller that
// holds settings and statistics but never runs its start-up, so each test sets
// exactly the state it needs.
class FeatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::SetPersistentDataPath(DataDir.Path());
        PreferencesStore::ResetDefault();
        Scene = std::make_unique<TestScene>();
        Game = &Scene->Add<GameController>("Game");
        Game->SetEnabled(false);
    }

    void TearDown() override {
        Scene.reset();
        PreferencesStore::ResetDefault();
        Paths::SetPersistentDataPath("");
    }

    // A component whose fields are set before it awakes, the way a scene author
    // sets them.
    template <class T>
    T& AddConfigured(const std::string& name, const std::function<void(T&)>& configure) {
        GameObject& object = Scene->Create(name);
        object.SetActive(false);
        T& component = object.AddComponent<T>();
        configure(component);
        object.SetActive(true);
        return component;
    }

    // Time spent with the app in the background: no frames run meanwhile.
    void SpendInBackground(double seconds) {
        Engine::Pause(true);
        Scene->Clock().Advance(seconds);
        Engine::Pause(false);
    }

    // A value written through the preferences store's file, as the next launch reads it.
    std::string StoredOnDisk(const std::string& key) {
        PreferencesStore reloaded(PreferencesStore::Default().FilePath());
        if (!reloaded.HasKey(key)) return "<absent>";
        return std::to_string(reloaded.GetInt(key, -999));
    }

    FakeClock& TestClock() { return Scene->Clock(); }

    TempDir DataDir;
    std::unique_ptr<TestScene> Scene;
    GameController* Game = nullptr;
};

}  // namespace pw
