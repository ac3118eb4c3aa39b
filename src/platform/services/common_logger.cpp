#include "platform/services/common_logger.h"

#include <spdlog/spdlog.h>

namespace pw {

void CommonLogger::Log(std::string_view message) { spdlog::info("{}", message); }

void CommonLogger::LogWarn(std::string_view message) { spdlog::warn("{}", message); }

void CommonLogger::LogError(std::string_view message) { spdlog::error("{}", message); }

void CommonLogger::LogException(const std::exception& exception) {
    spdlog::critical("{}", exception.what());
}

}  // namespace pw
