#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pw {

// Captures what the game logs while it is alive, so tests can check warnings.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Warnings() const;
    std::vector<std::string> Errors() const;
    std::vector<std::string> Infos() const;
    // What CommonLogger::LogException wrote.
    std::vector<std::string> Exceptions() const;
    // How many warnings contain the given text.
    int CountWarnings(const std::string& contains) const;
    bool HasWarning(const std::string& contains) const { return CountWarnings(contains) > 0; }
    void Clear();

    struct State;

private:
    std::shared_ptr<State> _state;
};

}  // namespace pw
