/*
 * Exercises whole-file reading and writing, and above all what remains on disk when something
 * fails. A write either replaces the complete file or throws and leaves the old content, and in
 * both cases no temporary stays in the folder. Failures are produced in two ways: by a hook and by
 * a real file size limit. The last tests cover setting damaged files aside and clearing
 * temporaries left by writers that have ended.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "platform/services/file_utils.h"
#include "support/fake_disk.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

// Counts the direct entries of a folder whatever their names, so a forgotten temporary shows up as
// a 2 where 1 is expected.
int FilesIn(const std::string& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

TEST(FileUtilsTest, WritesReadsAndReplacesWholeFiles) {
    TempDir dir;
    std::string path = dir.File("a.sav");
    EXPECT_FALSE(FileUtils::Exists(path));
    FileUtils::WriteFileAtomically(path, std::string_view("first version, long"));
    // The new text is shorter than the old, so overwriting in place without truncating would leave
    // a tail of the first version.
    FileUtils::WriteFileAtomically(path, std::string_view("second"));
    EXPECT_TRUE(FileUtils::Exists(path));
    EXPECT_EQ(FileUtils::ReadAllText(path), "second");
    // The zeros at the start and end check that the length is kept and nothing stops at a zero
    // byte.
    const std::vector<std::uint8_t> bytes{0, 1, 255, 0};
    FileUtils::WriteFileAtomically(path, bytes);
    EXPECT_EQ(FileUtils::ReadAllBytes(path), bytes);
    // Empty content is a valid file, not an error.
    FileUtils::WriteFileAtomically(path, std::string_view(""));
    EXPECT_EQ(FileUtils::ReadAllText(path), "");
    EXPECT_EQ(FilesIn(dir.Path()), 1);  // no temporaries left behind
}

TEST(FileUtilsTest, AWriteFailingPartWayLeavesTheOldFileIntact) {
    TempDir dir;
    std::string path = dir.File("prefs.json");
    FileUtils::WriteFileAtomically(path, std::string_view("old content"));
    {
        ScopedWriteFailure failure;
        EXPECT_THROW(FileUtils::WriteFileAtomically(path, std::string_view("new content")),
                     std::runtime_error);
        // One failure shows that the exception came from the hook and that the write was not tried
        // again.
        EXPECT_EQ(failure.Failures(), 1);
    }
    EXPECT_EQ(FileUtils::ReadAllText(path), "old content");
    EXPECT_EQ(FilesIn(dir.Path()), 1);
    // And with the failure gone, writing works again.
    FileUtils::WriteFileAtomically(path, std::string_view("new content"));
    EXPECT_EQ(FileUtils::ReadAllText(path), "new content");
}

// The real calls, not the hook: the kernel refuses the write as a full disk would.
TEST(FileUtilsTest, AFullDiskFailsTheWriteAndKeepsTheOldFile) {
    TempDir dir;
    std::string path = dir.File("preferences.json");
    FileUtils::WriteFileAtomically(path, std::string_view("old content"));
    {
        // The 11 bytes of old content fit under 64 while the 4096 new ones do not, so the write
        // fails after it could have begun.
        ScopedFileSizeLimit full(64);
        try {
            FileUtils::WriteFileAtomically(path, std::string(4096, 'n'));
            FAIL() << "the write went through";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("preferences.json"), std::string::npos) << e.what();
            // This is the system's text for EFBIG, the error for a file over the size limit, so
            // the message has to pass on the cause along with the path.
            EXPECT_NE(std::string(e.what()).find("File too large"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(FileUtils::ReadAllText(path), "old content");
    EXPECT_EQ(FilesIn(dir.Path()), 1);
}

TEST(FileUtilsTest, FailuresThrowWithThePath) {
    TempDir dir;
    std::string missing = dir.File("missing.txt");
    try {
        FileUtils::ReadAllText(missing);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("missing.txt"), std::string::npos);
    }
    // A folder is there but cannot be read as a file, so this is an error and not an empty result.
    EXPECT_THROW(FileUtils::ReadAllBytes(dir.Path()), std::runtime_error);
    EXPECT_THROW(
        FileUtils::WriteFileAtomically(dir.File("no/such/folder/x"), std::string_view("x")),
        std::runtime_error);
    EXPECT_THROW(FileUtils::WriteFileAtomically(dir.Path(), std::string_view("x")),
                 std::runtime_error);
    EXPECT_FALSE(FileUtils::Exists(dir.Path()));  // a folder is not a file
}

TEST(FileUtilsTest, DeleteAndMoveAside) {
    TempDir dir;
    std::string path = dir.Write("p.json", "broken");
    // Deleting what is not there is accepted, whereas MoveAside at the end of this test throws for
    // a missing file.
    FileUtils::Delete(dir.File("never-there"));  // not an error
    std::string aside = FileUtils::MoveAside(path, ".damaged");
    EXPECT_EQ(aside, path + ".damaged");
    EXPECT_FALSE(FileUtils::Exists(path));
    EXPECT_EQ(FileUtils::ReadAllText(aside), "broken");
    // A second damaged copy never overwrites the first.
    dir.Write("p.json", "broken again");
    std::string second = FileUtils::MoveAside(path, ".damaged");
    // The first aside name is taken by now, so the second copy must get another one. The test
    // leaves open which.
    EXPECT_NE(second, aside);
    EXPECT_EQ(FileUtils::ReadAllText(aside), "broken");
    EXPECT_EQ(FileUtils::ReadAllText(second), "broken again");
    FileUtils::Delete(second);
    EXPECT_FALSE(FileUtils::Exists(second));
    // Both files at this path have been moved away, so nothing is left to move.
    EXPECT_THROW(FileUtils::MoveAside(path, ".x"), std::runtime_error);
}

TEST(FileUtilsTest, LeftoverTemporariesOfEndedWritersGoAndNothingElse) {
    TempDir dir;
    // The first number after tmp- is the writer's process id. 999999999 is above the highest id
    // Linux gives out, so no running process can have it.
    std::string ended = dir.Write("preferences.json.tmp-999999999-3-0badf00d", "half");
    // Uses this test's own process id, which is certain to be running.
    std::string running = dir.Write(
        "texture-Animals-1.sav.tmp-" + std::to_string(getpid()) + "-0-12345678", "mine");
    // Resembles a temporary's name but ends in a single digit where the others have eight hex
    // characters, and it has to stay.
    std::string notOurs = dir.Write("notes.tmp-1-2-3", "keep");
    std::string target = dir.Write("preferences.json", "{}");
    // The link's name fits an ended writer, yet it is a link. The count of 1 below means that it
    // is left alone, and its target keeps its content.
    std::filesystem::create_symlink(target, dir.File("link.tmp-999999999-0-deadbeef"));
    EXPECT_EQ(FileUtils::RemoveLeftoverTemporaries(dir.Path()), 1);
    EXPECT_FALSE(FileUtils::Exists(ended));
    EXPECT_TRUE(FileUtils::Exists(running));  // a writer that still runs
    EXPECT_TRUE(FileUtils::Exists(notOurs));
    EXPECT_EQ(FileUtils::ReadAllText(target), "{}");
    // A missing folder counts as having nothing to remove and does not throw.
    EXPECT_EQ(FileUtils::RemoveLeftoverTemporaries(dir.File("no-such-folder")), 0);
}

}  // namespace
}  // namespace pw
