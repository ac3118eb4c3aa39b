/*
 * Reads, replaces, deletes and sets aside files on POSIX systems. A write goes to a uniquely named
 * temporary beside the target, is flushed to disk and then renamed over it, so readers find the
 * old content or the new but no mixture. RemoveLeftoverTemporaries finds such names again and
 * removes those whose process is gone, which means the name format in TempFile and the parser in
 * TemporaryOwner must change together. Two hooks under one mutex run in the middle of a write and
 * before a delete.
 */
#include "platform/services/file_utils.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

namespace pw {

namespace {

std::mutex g_hookMutex;
FileUtils::WriteHook g_writeHook;
FileUtils::WriteHook g_deleteHook;

// Takes the code by value, so errno is read at the call, before formatting can change it.
std::runtime_error SystemError(std::string_view what, const std::string& path, int code) {
    return std::runtime_error(fmt::format("{} {}: {}", what, path, std::strerror(code)));
}

// Closes the descriptor and removes the temporary file unless committed.
class TempFile {
public:
    explicit TempFile(const std::string& target) {
        static std::atomic<unsigned> counter{0};
        std::random_device device;
        for (int attempt = 0; attempt < 16 && _fd < 0; ++attempt) {
            // The process id separates processes, the counter separates writes within one, and the
            // random part covers a reused process id. Staying in the target's folder keeps the
            // later rename on one file system.
            _path = fmt::format("{}.tmp-{}-{}-{:08x}", target, getpid(), counter++, device());
            _fd = open(_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            // Only a name clash is worth another try; a missing folder or a full disk would fail
            // the same way each time.
            if (_fd < 0 && errno != EEXIST) break;
        }
        if (_fd < 0) throw SystemError("Could not create a temporary file for", target, errno);
    }
    // Also runs when a write, the flush or the hook throws, which is what cleans up after a failed
    // save.
    ~TempFile() {
        if (_fd >= 0) close(_fd);
        if (!_committed) unlink(_path.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    void Write(const std::uint8_t* data, std::size_t size) {
        while (size > 0) {
            ssize_t written = write(_fd, data, size);
            if (written < 0) {
                if (errno == EINTR) continue;
                throw SystemError("Could not write", _path, errno);
            }
            data += written;
            size -= static_cast<std::size_t>(written);
        }
    }
    // Must come before RenameTo: otherwise a power cut could leave the target's name on data that
    // had not reached the disk.
    void SyncAndClose() {
        if (fsync(_fd) != 0) throw SystemError("Could not flush", _path, errno);
        int fd = _fd;
        // Cleared before close() so that the destructor does not close the same number again, even
        // if this close fails.
        _fd = -1;
        if (close(fd) != 0) throw SystemError("Could not close", _path, errno);
    }
    void RenameTo(const std::string& target) {
        if (rename(_path.c_str(), target.c_str()) != 0) {
            throw SystemError("Could not replace", target, errno);
        }
        _committed = true;
    }

private:
    std::string _path;
    int _fd = -1;
    bool _committed = false;
};

// Makes the rename itself durable; a failure here does not undo the write.
void SyncFolder(const std::string& file) {
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    // Assigning "." to the string trips a false -Wrestrict in GCC 12 release builds.
    if (folder.empty()) folder = std::filesystem::path(".");
    // The new name is stored in the folder, which the fsync of the file itself need not cover.
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

// False for folders as well, and when the path cannot be examined, since the error is swallowed.
bool FileUtils::Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::vector<std::uint8_t> FileUtils::ReadAllBytes(const std::string& path) {
    std::error_code error;
    // Checked up front because opening a folder as a stream can succeed and fail only at the first
    // read.
    if (std::filesystem::is_directory(path, error))
        throw SystemError("Could not read", path, EISDIR);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SystemError("Could not open", path, errno);
    std::vector<std::uint8_t> bytes;
    char buffer[64 * 1024];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last read usually falls short and ends the loop, but gcount() still tells how much
        // arrived: 100000 bytes come as 65536 and then 34464.
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
    if (in.bad()) throw SystemError("Could not read", path, errno);
    return bytes;
}

std::string FileUtils::ReadAllText(const std::string& path) {
    std::vector<std::uint8_t> bytes = ReadAllBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void FileUtils::WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (path.empty()) throw std::runtime_error("Could not write a file: the path is empty");
    // A folder at the target would swallow the rename's error message.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw std::runtime_error(fmt::format("Could not replace {}: it is a folder", path));
    }
    WriteHook hook;
    {
        std::lock_guard lock(g_hookMutex);
        // Copied under the lock and called outside it, so a hook may itself set hooks without a
        // deadlock.
        hook = g_writeHook;
    }
    TempFile temp(path);
    // Split so that the hook runs with the temporary half written: 5 bytes go as 2, then 3. If the
    // hook throws, the target is untouched.
    std::size_t half = bytes.size() / 2;
    temp.Write(bytes.data(), half);
    if (hook) hook(path);
    temp.Write(bytes.data() + half, bytes.size() - half);
    temp.SyncAndClose();
    temp.RenameTo(path);
    SyncFolder(path);
}

void FileUtils::WriteFileAtomically(const std::string& path, std::string_view text) {
    WriteFileAtomically(path, std::span<const std::uint8_t>(
                                  reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

namespace {

// The writer's process id when the name is one of its temporaries.
std::optional<long> TemporaryOwner(const std::string& name) {
    // For "save.json.tmp-412-7-0a1b2c3d" the mark is at 9, the digits give process 412, and the
    // last dash is followed by exactly eight hex digits. A mark at 0 would mean there was no
    // target name, so it is refused.
    std::size_t mark = name.rfind(".tmp-");
    if (mark == std::string::npos || mark == 0) return std::nullopt;
    std::string_view rest = std::string_view(name).substr(mark + 5);
    long pid = 0;
    std::size_t i = 0;
    // Stops after ten digits, which a 64-bit long holds; an eleventh then fails the check for a
    // dash.
    for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9' && i < 10; ++i)
        pid = pid * 10 + (rest[i] - '0');
    if (i == 0 || i >= rest.size() || rest[i] != '-') return std::nullopt;
    std::size_t hex = rest.rfind('-');
    if (hex == std::string_view::npos || rest.size() - hex - 1 != 8) return std::nullopt;
    for (char c : rest.substr(hex + 1)) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    return pid;
}

bool ProcessRuns(long pid) {
    // Zero and negative ids mean process groups to kill(), so they must not reach it.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    // Signal 0 checks for the process without sending anything. EPERM means that it exists but
    // belongs to someone else.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

int FileUtils::RemoveLeftoverTemporaries(const std::string& folder) {
    int removed = 0;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return 0;
    for (const auto& entry : entries) {
        std::error_code kindError;
        // The symlink itself, never what it points at.
        if (!entry.is_regular_file(kindError) || entry.is_symlink(kindError)) continue;
        std::optional<long> owner = TemporaryOwner(entry.path().filename().string());
        // A running owner may still be writing its file, so only those of ended processes go.
        if (!owner || ProcessRuns(*owner)) continue;
        if (unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

// The hook runs first, even if the file is missing, and stops the delete by throwing. A file that
// is already gone counts as deleted.
void FileUtils::Delete(const std::string& path) {
    WriteHook hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_deleteHook;
    }
    if (hook) hook(path);
    if (unlink(path.c_str()) != 0 && errno != ENOENT)
        throw SystemError("Could not delete", path, errno);
}

// Returns the name actually used: "a.dat" with suffix ".old" becomes "a.dat.old" or, if that is
// taken, "a.dat.old-1", then "-2".
std::string FileUtils::MoveAside(const std::string& path, const std::string& suffix) {
    std::string target = path + suffix;
    std::error_code error;
    for (int n = 1; std::filesystem::exists(target, error); ++n) {
        target = fmt::format("{}{}-{}", path, suffix, n);
    }
    if (rename(path.c_str(), target.c_str()) != 0)
        throw SystemError("Could not move aside", path, errno);
    return target;
}

// Precise to the second, so two calls within one second give the same suffix; the numbering in
// MoveAside and KeepDamagedCopy tells such files apart.
std::string FileUtils::DamagedSuffix() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string(".damaged-") + stamp;
}

// Leaves the original in place, unlike MoveAside. The copy goes through WriteFileAtomically, so
// the write hook runs for it too, with the copy's path.
std::string FileUtils::KeepDamagedCopy(const std::string& path) {
    std::string suffix = DamagedSuffix();
    std::string target = path + suffix;
    for (int n = 1; Exists(target); ++n)
        target = fmt::format("{}{}-{}", path, suffix, n);
    WriteFileAtomically(target, ReadAllBytes(path));
    return target;
}

// Folders that already exist are not an error, so callers need not check first.
void FileUtils::CreateDirectories(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        throw std::runtime_error(fmt::format("Could not create {}: {}", path, error.message()));
    }
}

// An empty function switches the hook off. A write that has already copied the old hook still
// calls it.
void FileUtils::SetWriteHook(WriteHook hook) {
    std::lock_guard lock(g_hookMutex);
    g_writeHook = std::move(hook);
}

void FileUtils::SetDeleteHook(WriteHook hook) {
    std::lock_guard lock(g_hookMutex);
    g_deleteHook = std::move(hook);
}

}  // namespace pw
