#pragma once

#include <atomic>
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

}  // namespace pw
