#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "platform/services/localization.h"
#include "scenes/scene_test_world.h"

namespace pw {

// A returning player some way into the game: the lesson done, two albums under
// way, one bought, the wheel spun this morning.
inline PlayerSeed ReturningPlayer() {
    PlayerSeed seed;
    seed.CommonLevelsCompleted = 20;
    seed.Coins = 480;
    seed.WheelCollectedAt = DateTime(2026, 12, 23, 7, 30, 0);
    seed.Albums = {{"Tutorial", 1, false, DateTime(2026, 12, 1, 9, 0, 0)},
                   {"Animals", 12, false, DateTime(2026, 12, 22, 9, 0, 0)},
                   {"Fruit", 5, false, DateTime(2026, 12, 22, 18, 0, 0)},
                   {"Farm", 3, true, DateTime(2026, 12, 21, 18, 0, 0)}};
    return seed;
}

// The real game drawn headless for a returning player, for tests that look at
// whole screens. It leaves English behind, even when a test fails.
class DrawnGame {
public:
    DrawnGame() { world.Seed(ReturningPlayer()); }
    ~DrawnGame() { Localization::Default().SetCurrentLanguageCode("en"); }
    DrawnGame(const DrawnGame&) = delete;
    DrawnGame& operator=(const DrawnGame&) = delete;

    // Writes what the player sees to the screenshot folder.
    void Shot(const std::string& name) {
        std::optional<std::string> path = world.App().Screenshot(name);
        ASSERT_TRUE(path.has_value()) << "no pixels for " << name;
        EXPECT_TRUE(std::filesystem::exists(*path));
        std::cout << "[screenshot] " << *path << "\n";
    }

    SceneTestWorld world{true};
};

}  // namespace pw
