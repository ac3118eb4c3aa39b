#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

// Whole-file reads and crash-safe writes. Failures throw std::runtime_error
// with a description that names the path; callers catch at their edge.
class FileUtils {
public:
    static bool Exists(const std::string& path);
    static std::vector<std::uint8_t> ReadAllBytes(const std::string& path);
    static std::string ReadAllText(const std::string& path);

    // Writes a temporary file next to the target, flushes it to disk and renames
    // it over the target. On any failure the temporary is removed, the old file
    // stays as it was, and the error is thrown.
    static void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
    static void WriteFileAtomically(const std::string& path, std::string_view text);

    // Removes the temporary files WriteFileAtomically left in a folder when its
    // process was killed mid-write ("<name>.tmp-<pid>-<n>-<hex>" of a process
    // that no longer runs). Returns how many went; failures are ignored.
    static int RemoveLeftoverTemporaries(const std::string& folder);

    // Removes a file; a file that is not there is not an error.
    static void Delete(const std::string& path);
    // Renames a file to path + suffix (a number is added if that name is taken)
    // and returns the new path. Used to keep a damaged file for inspection.
    static std::string MoveAside(const std::string& path, const std::string& suffix);
    // Writes a copy of a damaged file next to it, as path + DamagedSuffix() (a
    // number is added if that name is taken), and returns the copy's path. The
    // file itself stays in use.
    static std::string KeepDamagedCopy(const std::string& path);
    // ".damaged-<yyyyMMdd-HHmmss>" in local time.
    static std::string DamagedSuffix();
    static void CreateDirectories(const std::string& path);

    // Test seam: called by WriteFileAtomically after part of the bytes has been
    // written to the temporary file. Throwing from it simulates a disk that
    // fails part-way. An empty function removes the hook.
    using WriteHook = std::function<void(const std::string& targetPath)>;
    static void SetWriteHook(WriteHook hook);
    // Test seam: called by Delete before the file goes.
    static void SetDeleteHook(WriteHook hook);
};

}  // namespace pw
