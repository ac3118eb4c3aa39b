/*
 * Creates a uniquely named folder, builds paths below it and deletes it at the end. Failures while
 * creating the folder or writing a file throw, since a test cannot go on without them, while
 * clean-up collects error codes because a destructor must not throw.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace pw {

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "peekaword-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so it needs a writable buffer, and the final path is
    // known only after the call.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    _path = pattern;
}

TempDir::~TempDir() {
    std::error_code error;
    // Tests may have made parts read-only; give write access back first.
    for (auto it = std::filesystem::recursive_directory_iterator(_path, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
    }
    // The walk above visits only what is inside, so the folder itself gets its access back
    // separately.
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(_path, error);
}

std::string TempDir::File(std::string_view name) const {
    // `name` has to be relative: joining with an absolute path discards the folder in front of it.
    return (std::filesystem::path(_path) / name).string();
}

std::string TempDir::Write(std::string_view name, std::string_view content) const {
    std::filesystem::path path = std::filesystem::path(_path) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) throw std::runtime_error("Could not write test file " + path.string());
    return path.string();
}

}  // namespace pw
