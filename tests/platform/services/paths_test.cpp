/*
 * Checks how Paths chooses the data and assets folders and how it joins two parts of a path. A
 * path set by code goes before the environment, and the environment before the built-in choice.
 * Both kinds of setting are shared by the whole process, so ScopedEnv restores the variables and
 * the tests reset the paths they set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/services/paths.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

// Sets or clears an environment variable for the test's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied at once, because the pointer from getenv may not survive the setenv below. _had
        // keeps "was not set" apart from "was set to empty text".
        if (const char* old = std::getenv(name)) _old = old, _had = true;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (_had) {
            setenv(_name, _old.c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* _name;
    std::string _old;
    bool _had = false;
};

TEST(PathsTest, DataFolderFollowsXdgThenHomeAndIsCreated) {
    TempDir dir;
    Paths::SetPersistentDataPath("");
    {
        ScopedEnv xdg("XDG_DATA_HOME", dir.File("xdg").c_str());
        EXPECT_EQ(Paths::PersistentDataPath(), dir.File("xdg/peekaword"));
        EXPECT_TRUE(std::filesystem::is_directory(dir.File("xdg/peekaword")));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", dir.Path().c_str());
        EXPECT_EQ(Paths::PersistentDataPath(), dir.File(".local/share/peekaword"));
    }
    {
        // The XDG base directory rules say that relative paths are to be ignored, so HOME decides
        // here.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", dir.Path().c_str());
        EXPECT_EQ(Paths::PersistentDataPath(), dir.File(".local/share/peekaword"));
    }
    Paths::SetPersistentDataPath(dir.File("override"));
    EXPECT_EQ(Paths::PersistentDataPath(), dir.File("override"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("override")));
    Paths::SetPersistentDataPath("");
}

TEST(PathsTest, AssetsFolderOverrideThenEnvironmentThenBuild) {
    Paths::SetAssetsPath("");
    std::string built;
    {
        ScopedEnv env("PEEKAWORD_ASSETS", nullptr);
        // The built-in folder depends on the build, so the test can only ask that there is one.
        built = Paths::AssetsPath();
        EXPECT_FALSE(built.empty());
    }
    {
        ScopedEnv env("PEEKAWORD_ASSETS", "/opt/pw/assets");
        EXPECT_EQ(Paths::AssetsPath(), "/opt/pw/assets");
        EXPECT_EQ(Paths::StreamingAssetsPath(), "/opt/pw/assets/bundles");
        // The variable is still set at this point, which shows that the path set by code wins over
        // it.
        Paths::SetAssetsPath("/here");
        EXPECT_EQ(Paths::AssetsPath(), "/here");
        Paths::SetAssetsPath("");
    }
}

TEST(PathsTest, CombineJoinsWithOneSeparator) {
    EXPECT_EQ(Paths::Combine("/data", "en-level-animals-3.sav"), "/data/en-level-animals-3.sav");
    EXPECT_EQ(Paths::Combine("/data/", "x"), "/data/x");
    EXPECT_EQ(Paths::Combine("", "x"), "x");
    // An absolute second part replaces the first, as it does with the / operator of
    // std::filesystem::path.
    EXPECT_EQ(Paths::Combine("/data", "/abs"), "/abs");
}

}  // namespace
}  // namespace pw
