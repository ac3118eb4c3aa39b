#include "platform/services/common_logger.h"

#include <atomic>
#include <cstdio>
#include <string>

#include <spdlog/spdlog.h>

namespace pw {

namespace {

std::atomic<bool> g_shutDown{false};

void Late(const char* level, std::string_view message) {
    std::string line = std::string(level) + ": " + std::string(message) + "\n";
    std::fputs(line.c_str(), stderr);
}

}  // namespace

void CommonLogger::Log(std::string_view message) {
    if (g_shutDown) return Late("info", message);
    spdlog::info("{}", message);
}

void CommonLogger::LogWarn(std::string_view message) {
    if (g_shutDown) return Late("warning", message);
    spdlog::warn("{}", message);
}

void CommonLogger::LogError(std::string_view message) {
    if (g_shutDown) return Late("error", message);
    spdlog::error("{}", message);
}

void CommonLogger::LogException(const std::exception& exception) {
    if (g_shutDown) return Late("critical", exception.what());
    spdlog::critical("{}", exception.what());
}

void CommonLogger::Shutdown() {
    if (g_shutDown.exchange(true)) return;
    spdlog::default_logger()->flush();
    spdlog::shutdown();
}

}  // namespace pw
