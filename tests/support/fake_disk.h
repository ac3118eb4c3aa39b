#pragma once

#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <memory>
#include <string>

namespace pw {

// While alive, every FileUtils::WriteFileAtomically fails part-way through
// writing its temporary file, as a full or failing disk would.
class ScopedWriteFailure {
public:
    explicit ScopedWriteFailure(std::string message = "No space left on device");
    ~ScopedWriteFailure();
    ScopedWriteFailure(const ScopedWriteFailure&) = delete;
    ScopedWriteFailure& operator=(const ScopedWriteFailure&) = delete;

    // How many writes were interrupted so far.
    int Failures() const { return *_failures; }

private:
    std::shared_ptr<std::atomic<int>> _failures;
};

// While alive, the kernel refuses to let this process, and programs it starts,
// grow any file beyond `bytes`: writes fail with "File too large" the way they
// fail with "No space left on device" on a full disk, through the real calls.
// The signal the kernel sends with it is ignored, as it is never sent for a
// full disk.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit _previous{};
    struct sigaction _previousAction {};
};

}  // namespace pw
