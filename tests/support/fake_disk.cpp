/*
 * Makes disk writes fail for the life of a scope, either through a hook in FileUtils or through
 * the kernel's file size limit.
 */
#include "support/fake_disk.h"

#include <stdexcept>

#include "platform/services/file_utils.h"

namespace pw {

ScopedWriteFailure::ScopedWriteFailure(std::string message)
    : _failures(std::make_shared<std::atomic<int>>(0)) {
    // The hook shares ownership of the counter, so it needs no pointer to this object.
    FileUtils::SetWriteHook([failures = _failures, message](const std::string& path) {
        ++*failures;
        throw std::runtime_error("Could not write " + path + ": " + message);
    });
}

ScopedWriteFailure::~ScopedWriteFailure() {
    FileUtils::SetWriteHook({});
}

ScopedFileSizeLimit::ScopedFileSizeLimit(rlim_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    // Ignored before the limit drops, since the signal's default action ends the process.
    sigaction(SIGXFSZ, &ignore, &_previousAction);
    getrlimit(RLIMIT_FSIZE, &_previous);
    rlimit limited = _previous;
    // Only the soft limit changes, so the destructor may raise it again without privileges.
    limited.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limited) != 0) throw std::runtime_error("Could not limit file sizes");
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &_previous);
    sigaction(SIGXFSZ, &_previousAction, nullptr);
}

}  // namespace pw
