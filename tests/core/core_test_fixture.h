/*
 * Prepares what tests of levels and localised texts need without booting the game controllers.
 * Set-up builds a scene with a localisation component over the fixture tables, points persistent
 * data at a temporary folder and fixes the star positions; tests then take albums and levels from
 * the builders. The data path is global, so tear-down empties it again.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/album.h"
#include "core/album_data.h"
#include "core/game_settings.h"
#include "core/level.h"
#include "core/localization_controller.h"
#include "platform/services/localization.h"
#include "platform/services/paths.h"
#include "support/temp_dir.h"
#include "support/test_scene.h"

namespace pw {

inline std::string CoreFixture(const std::string& relative) {
    return std::string(PW_TEST_FIXTURES_DIR) + "/core/assets/" + relative;
}

// A world with the localisation facade over the fixture term tables (English current),
// and a temporary data folder.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Package.LoadFrom(CoreFixture("i18n"));
        Package.SetCurrentLanguageCode("en");
        Scene = std::make_unique<TestScene>();
        Localization = &Scene->Add<LocalizationController>("Localization");
        Localization->UsePackage(Package);
        Paths::SetPersistentDataPath(DataDir.Path());
        Settings.CommonLevelStarPositions = {0.25f, 0.5f, 0.75f};
        Settings.DailyPuzzleLevelStarPositions = {0.3f, 0.6f};
    }

    void TearDown() override {
        // The scene goes first, while the package and the data path its components may use are
        // still there. The raw Localization pointer belongs to the scene and must not be used
        // afterwards.
        Scene.reset();
        Paths::SetPersistentDataPath("");
    }

    std::shared_ptr<Album> MakeAlbum(const std::string& id, int levelCount, bool tutorial = false) {
        AlbumData data;
        data.Id = id;
        data.LevelCount = levelCount;
        data.IsTutorialAlbum = tutorial;
        auto album = std::make_shared<Album>(data);
        for (int number = 1; number <= levelCount; ++number) {
            album->Levels.push_back(Level::NewCommonLevel(album.get(), number));
        }
        return album;
    }

    // Level `number` of an "Animals" album, initialised from the fixture tables.
    std::shared_ptr<Level> AnimalsLevel(int number) {
        // The album is made once per test, so asking for the same number again returns the same
        // level object, initialised anew. Numbers run from 1 to 6.
        if (!Animals) Animals = MakeAlbum("Animals", 6);
        auto level = Animals->Levels[number - 1];
        level->Initialize(Settings, *Localization);
        return level;
    }

    TempDir DataDir;
    pw::Localization Package;
    std::unique_ptr<TestScene> Scene;
    LocalizationController* Localization = nullptr;
    GameSettings Settings;
    std::shared_ptr<Album> Animals;
};

}  // namespace pw
