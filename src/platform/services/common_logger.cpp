/*
 * Passes messages to spdlog's default logger until shutdown and to standard error afterwards.
 * StartRunLog builds that logger from a console sink and, if the file can be opened, a rotating
 * file sink. Until it runs, messages go to whatever default logger spdlog already has. Shutdown
 * sets a flag that the logging methods read first, so a late message goes around spdlog instead of
 * into it.
 */
#include "platform/services/common_logger.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace pw {

namespace {

std::atomic<bool> g_shutDown{false};

// Uses only stdio, so it works once spdlog is closed and from inside the logger's own error
// handler.
void Late(const char* level, std::string_view message) {
    std::string line = std::string(level) + ": " + std::string(message) + "\n";
    std::fputs(line.c_str(), stderr);
}

}  // namespace

void CommonLogger::LogDebug(std::string_view message) {
    // Debug lines are dropped after shutdown; the other levels still reach standard error.
    if (g_shutDown) return;
    // The message is an argument, not the format string, so braces in it print as they are.
    spdlog::debug("{}", message);
}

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
    // The exchange lets only the first call through, and it raises the flag before spdlog starts
    // closing.
    if (g_shutDown.exchange(true)) return;
    spdlog::default_logger()->flush();
    spdlog::shutdown();
}

void CommonLogger::StartRunLog(const std::string& folder, bool verbose) {
    auto console = std::make_shared<spdlog::sinks::stdout_color_sink_mt>();
    console->set_level(verbose ? spdlog::level::debug : spdlog::level::warn);
    console->set_pattern("%^%l%$: %v");
    std::vector<spdlog::sink_ptr> sinks{console};
    std::string fileError;
    try {
        // One older file is kept beside the current one.
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            (std::filesystem::path(folder) / LogFileName).string(), MaxLogFileBytes, 1);
        file->set_level(verbose ? spdlog::level::debug : spdlog::level::info);
        file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        sinks.push_back(file);
    } catch (const std::exception& e) {
        // Held back until the new logger is the default, so the warning reaches the new console
        // sink.
        fileError = e.what();
    }
    auto logger = std::make_shared<spdlog::logger>("peekaword", sinks.begin(), sinks.end());
    // Lets debug lines through to the sinks, whose own levels then decide what is shown or kept.
    logger->set_level(spdlog::level::debug);
    // A full disk fails every later line too; say it once, and never through
    // the logger that just failed.
    logger->set_error_handler([told = std::make_shared<std::atomic<bool>>(false)](
                                  const std::string& error) {
        if (!told->exchange(true)) Late("warning", "Could not write the log: " + error);
    });
    // A crash report should end with the last line before the crash.
    logger->flush_on(spdlog::level::info);
    spdlog::set_default_logger(logger);
    if (!fileError.empty()) LogWarn("Could not open the log file: " + fileError);
}

}  // namespace pw
