#include "support/fake_disk.h"

#include <stdexcept>

#include "platform/services/file_utils.h"

namespace pw {

ScopedWriteFailure::ScopedWriteFailure(std::string message)
    : _failures(std::make_shared<std::atomic<int>>(0)) {
    FileUtils::SetWriteHook([failures = _failures, message](const std::string& path) {
        ++*failures;
        throw std::runtime_error("Could not write " + path + ": " + message);
    });
}

ScopedWriteFailure::~ScopedWriteFailure() {
    FileUtils::SetWriteHook({});
}

}  // namespace pw
