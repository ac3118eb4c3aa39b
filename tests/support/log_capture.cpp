/*
 * Replaces spdlog's default logger with one whose sink stores each message with its level, and
 * puts the former logger back on destruction. The sink and the LogCapture share ownership of the
 * stored lines, so a logger someone still holds can write after the capture is gone. Readers get
 * copies taken under the lock.
 */
#include "support/log_capture.h"

#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

namespace pw {

struct LogCapture::State {
    std::mutex Mutex;
    std::vector<std::pair<spdlog::level::level_enum, std::string>> Lines;
};

namespace {

class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit CaptureSink(std::shared_ptr<LogCapture::State> state) : _state(std::move(state)) {}

protected:
    // base_sink holds its own mutex here, but readers do not take that one, so the shared state
    // needs its own lock. The payload is only a view, hence the copy; it is the bare message
    // without time or level.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        std::lock_guard lock(_state->Mutex);
        _state->Lines.emplace_back(msg.level, std::string(msg.payload.data(), msg.payload.size()));
    }
    void flush_() override {}

private:
    std::shared_ptr<LogCapture::State> _state;
};

std::shared_ptr<spdlog::logger> g_previous;

}  // namespace

LogCapture::LogCapture() : _state(std::make_shared<State>()) {
    g_previous = spdlog::default_logger();
    auto logger = std::make_shared<spdlog::logger>("capture", std::make_shared<CaptureSink>(_state));
    // New spdlog loggers start at info, which would drop trace and debug messages before they
    // reach the sink.
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(logger);
}

LogCapture::~LogCapture() {
    if (g_previous) spdlog::set_default_logger(g_previous);
}

// Matches one level exactly, so Errors() does not include critical messages; those come from
// Exceptions().
static std::vector<std::string> Filter(LogCapture::State& state, spdlog::level::level_enum level) {
    std::lock_guard lock(state.Mutex);
    std::vector<std::string> out;
    for (auto& [lvl, text] : state.Lines)
        if (lvl == level) out.push_back(text);
    return out;
}

std::vector<std::string> LogCapture::Warnings() const { return Filter(*_state, spdlog::level::warn); }
std::vector<std::string> LogCapture::Errors() const { return Filter(*_state, spdlog::level::err); }
std::vector<std::string> LogCapture::Infos() const { return Filter(*_state, spdlog::level::info); }
std::vector<std::string> LogCapture::Exceptions() const {
    return Filter(*_state, spdlog::level::critical);
}

int LogCapture::CountWarnings(const std::string& contains) const {
    int n = 0;
    // Counts lines, not occurrences: a warning holding the text twice adds one, and an empty text
    // matches every warning.
    for (auto& w : Warnings())
        if (w.find(contains) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(_state->Mutex);
    _state->Lines.clear();
}

}  // namespace pw
