#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/input_events.h"

namespace pw {

// What a session needs to start the same way again.
struct SessionStart {
    std::string Start;  // simulated start time, "YYYY-MM-DD HH:MM:SS"
    std::uint32_t Seed = 0;
    int Width = 0;
    int Height = 0;
};

// Writes every input event the queue accepts, with the frame that consumes it,
// as JSON lines: a first line with the start, then one line per event, and a
// last line with the frame the session ended on.
class InputRecorder : public InputObserver {
public:
    InputRecorder(const std::string& path, const SessionStart& start);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // The frame that will consume events queued from now on.
    void SetFrame(long long frame) { _frame = frame; }
    void End(long long frame);
    // A windowed session's frame lengths, so a replay advances time the same.
    void Delta(long long frame, double seconds);

    void OnPointer(const PointerEvent& event) override;
    void OnBack() override;
    void OnText(const std::string& utf8) override;
    void OnKey(KeyCode key) override;
    void OnScroll(const ScrollEvent& event) override;

private:
    void Line(const std::string& body);

    std::ofstream _out;
    long long _frame = 0;
};

// A recorded session, fed back frame by frame.
class InputReplay {
public:
    // Throws std::invalid_argument with the line at fault.
    explicit InputReplay(const std::string& path);

    const SessionStart& Start() const { return _start; }
    // Queues the events recorded for `frame`.
    void Feed(long long frame, InputEvents& input) const;
    // The frame the recorded session ended on (its last frame is frame - 1).
    long long EndFrame() const { return _end; }
    // The recorded length of `frame`, for sessions recorded in a window.
    std::optional<double> Delta(long long frame) const;

private:
    struct Entry {
        enum class Kind { Pointer, Back, Text, Key, Scroll } Type = Kind::Pointer;
        PointerEvent Pointer;
        ScrollEvent Scroll;
        std::string Text;
        KeyCode Key = KeyCode::Backspace;
    };

    SessionStart _start;
    std::multimap<long long, Entry> _entries;
    std::map<long long, double> _deltas;
    long long _end = 0;
};

}  // namespace pw
