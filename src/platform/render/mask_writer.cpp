/*
 * Runs at most one file write at a time on a worker thread, joining the previous one under the
 * mutex before starting another.
 */
#include "platform/render/mask_writer.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "platform/services/common_logger.h"
#include "platform/services/file_utils.h"

namespace pw {

MaskWriter& MaskWriter::Instance() {
    static auto* writer = new MaskWriter;
    return *writer;
}

MaskWriter::~MaskWriter() {
    Join();
}

void MaskWriter::Join() {
    std::lock_guard lock(_mutex);
    if (_worker.joinable()) _worker.join();
}

void MaskWriter::Write(std::string path, Image mask) {
    std::lock_guard lock(_mutex);
    if (_worker.joinable()) _worker.join();
    // The worker owns its path and mask. Assigning over a thread still joinable would end the
    // program, hence the join above.
    _worker = std::thread([this, path = std::move(path), mask = std::move(mask)] {
        try {
            FileUtils::WriteFileAtomically(path, mask.EncodeGrayPng());
        } catch (const std::exception& e) {
            CommonLogger::LogWarn(fmt::format("Could not save level: {}", e.what()));
            _failed = true;
        }
    });
}

bool MaskWriter::Wait() {
    std::lock_guard lock(_mutex);
    if (_worker.joinable()) _worker.join();
    bool ok = !_failed;
    // Failures add up across writes until reported here once.
    _failed = false;
    return ok;
}

}  // namespace pw
