#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace pw {

// The game's one logging facade. Callers format their own messages; nothing is
// prefixed here so that a message reads the same in every sink.
class CommonLogger {
public:
    static void LogDebug(std::string_view message);
    static void Log(std::string_view message);
    static void LogWarn(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& exception);

    // Flushes and closes the log; the app calls it last. Messages after it (a
    // static destructor's) go to standard error instead of a closed logger.
    static void Shutdown();

    // Where a run of the game logs: the console shows warnings and errors, the
    // things a player can act on (everything when verbose); the log file in
    // `folder` keeps info lines and up (debug too when verbose) for a bug
    // report, rotated so it never grows past MaxLogFileBytes per file.
    static void StartRunLog(const std::string& folder, bool verbose);
    static constexpr const char* LogFileName = "peekaword.log";
    static constexpr std::size_t MaxLogFileBytes = 192 * 1024;
};

}  // namespace pw
