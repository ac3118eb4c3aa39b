#pragma once

#include <exception>
#include <string_view>

namespace pw {

// The game's one logging facade. Callers format their own messages; nothing is
// prefixed here so that a message reads the same in every sink.
class CommonLogger {
public:
    static void Log(std::string_view message);
    static void LogWarn(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& exception);

    // Flushes and closes the log; the app calls it last. Messages after it (a
    // static destructor's) go to standard error instead of a closed logger.
    static void Shutdown();
};

}  // namespace pw
