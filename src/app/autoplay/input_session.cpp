/*
 * Writes a play session's input to a text file, one JSON object per line, and reads such a file
 * back to push the same events frame by frame. The first line holds the start state, and each
 * later one carries a frame number "f" with an event, a frame length or the end mark. The
 * recorder's handlers stamp events with its current frame, so that must be set before events
 * arrive. The replay parses and checks the whole file in its constructor; afterwards Delta and
 * Feed only look up by frame. Both sides share the field names and phase spellings, so a format
 * change has to touch both.
 */
#include "app/autoplay/input_session.h"

#include <cstdio>
#include <stdexcept>

#include "platform/services/json.h"

namespace pw {
namespace {

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the control
        // character test below; as unsigned they are copied through unchanged.
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Nine significant digits bring a float back bit for bit.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

const char* PhaseName(PointerPhase phase) {
    switch (phase) {
        case PointerPhase::Down:
            return "down";
        case PointerPhase::Move:
            return "move";
        case PointerPhase::Stationary:
            return "stationary";
        case PointerPhase::Up:
            return "up";
        case PointerPhase::Cancel:
            return "cancel";
    }
    // Reached only by a value outside the named phases, which is then written as a cancel.
    return "cancel";
}

// Searches with PhaseName, so the spellings exist once. A new phase must also join this list, or
// recordings that contain it are rejected on replay.
std::optional<PointerPhase> PhaseFrom(const std::string& name) {
    for (PointerPhase phase : {PointerPhase::Down, PointerPhase::Move, PointerPhase::Stationary,
                               PointerPhase::Up, PointerPhase::Cancel}) {
        if (name == PhaseName(phase)) return phase;
    }
    return std::nullopt;
}

}  // namespace

InputRecorder::InputRecorder(const std::string& path, const SessionStart& start)
    : _out(path, std::ios::binary | std::ios::trunc) {
    if (!_out) throw std::invalid_argument("cannot write the recording " + path);
    Line("{\"start\":" + Quoted(start.Start) + ",\"seed\":" + std::to_string(start.Seed) +
         ",\"width\":" + std::to_string(start.Width) +
         ",\"height\":" + std::to_string(start.Height) + "}");
}

InputRecorder::~InputRecorder() = default;

void InputRecorder::Line(const std::string& body) {
    _out << body << '\n';
    // A session that crashes keeps what led up to the crash.
    _out.flush();
}

void InputRecorder::End(long long frame) {
    Line("{\"f\":" + std::to_string(frame) + ",\"end\":true}");
}

void InputRecorder::Delta(long long frame, double seconds) {
    char text[40];
    // Seventeen significant digits bring a double back exactly, so the replay steps time by the
    // same amounts.
    std::snprintf(text, sizeof text, "%.17g", seconds);
    Line("{\"f\":" + std::to_string(frame) + ",\"dt\":" + text + "}");
}

void InputRecorder::OnPointer(const PointerEvent& event) {
    Line("{\"f\":" + std::to_string(_frame) + ",\"pointer\":\"" + PhaseName(event.Phase) +
         "\",\"id\":" + std::to_string(event.FingerId) +
         ",\"mouse\":" + (event.IsMouse ? "true" : "false") + ",\"x\":" + Number(event.X) +
         ",\"y\":" + Number(event.Y) + "}");
}

void InputRecorder::OnBack() {
    Line("{\"f\":" + std::to_string(_frame) + ",\"back\":true}");
}

void InputRecorder::OnText(const std::string& utf8) {
    Line("{\"f\":" + std::to_string(_frame) + ",\"text\":" + Quoted(utf8) + "}");
}

void InputRecorder::OnKey(KeyCode key) {
    Line("{\"f\":" + std::to_string(_frame) + ",\"key\":\"" +
         (key == KeyCode::Backspace ? "backspace" : "tab") + "\"}");
}

void InputRecorder::OnScroll(const ScrollEvent& event) {
    Line("{\"f\":" + std::to_string(_frame) + ",\"scroll\":true,\"x\":" + Number(event.X) +
         ",\"y\":" + Number(event.Y) + ",\"dx\":" + Number(event.DeltaX) +
         ",\"dy\":" + Number(event.DeltaY) + "}");
}

InputReplay::InputReplay(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::invalid_argument("cannot read the recording " + path);
    std::string line;
    int number = 0;
    bool ended = false;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        // Captures the line counter by reference, so the message names the line being read, as in
        // "path:12: unknown key".
        auto bad = [&](const std::string& why) {
            return std::invalid_argument(path + ":" + std::to_string(number) + ": " + why);
        };
        Json json;
        try {
            json = Json::Parse(line);
        } catch (const std::exception& e) {
            // A last line without its newline was cut by a kill mid-write.
            if (in.eof() && number > 1) break;
            throw bad(e.what());
        }
        if (!json.IsObject()) throw bad("not a JSON object");
        if (number == 1) {
            if (!json["start"].IsString()) throw bad("the first line needs \"start\"");
            _start.Start = json["start"].AsString();
            _start.Seed = static_cast<std::uint32_t>(json["seed"].AsInt64());
            _start.Width = json["width"].AsInt();
            _start.Height = json["height"].AsInt();
            continue;
        }
        if (!json["f"].IsNumber() || json["f"].AsInt64() < 0) throw bad("needs a frame \"f\"");
        long long frame = json["f"].AsInt64();
        // Reading goes on after an end mark; if there are several, the last one sets the final
        // frame.
        if (json.Has("end")) {
            _end = frame;
            ended = true;
            continue;
        }
        if (json.Has("dt")) {
            double seconds = json["dt"].AsDouble();
            // Written as a negated range so that NaN, which fails every comparison, is rejected
            // along with zero, negatives and lengths over one second.
            if (!(seconds > 0.0 && seconds <= 1.0)) throw bad("a frame length out of range");
            // A second length for the same frame replaces the first.
            _deltas[frame] = seconds;
            continue;
        }
        Entry entry;
        if (json.Has("pointer")) {
            std::optional<PointerPhase> phase = PhaseFrom(json["pointer"].AsString());
            if (!phase) throw bad("unknown pointer phase");
            entry.Type = Entry::Kind::Pointer;
            entry.Pointer = {*phase, json["id"].AsInt(), json["mouse"].AsBool(),
                             json["x"].AsFloat(), json["y"].AsFloat()};
        } else if (json.Has("scroll")) {
            for (const char* field : {"x", "y", "dx", "dy"}) {
                if (!json[field].IsNumber()) throw bad("a scroll needs x, y, dx and dy");
            }
            entry.Type = Entry::Kind::Scroll;
            entry.Scroll = {json["x"].AsFloat(), json["y"].AsFloat(), json["dx"].AsFloat(),
                            json["dy"].AsFloat()};
        } else if (json.Has("back")) {
            entry.Type = Entry::Kind::Back;
        } else if (json.Has("text")) {
            entry.Type = Entry::Kind::Text;
            entry.Text = json["text"].AsString();
        } else if (json.Has("key")) {
            entry.Type = Entry::Kind::Key;
            std::string key = json["key"].AsString();
            if (key != "backspace" && key != "tab") throw bad("unknown key");
            entry.Key = key == "backspace" ? KeyCode::Backspace : KeyCode::Tab;
        } else {
            throw bad("not an input event");
        }
        // Several events may share a frame, such as a down and an up, and Feed later walks them as
        // one range.
        _entries.emplace(frame, std::move(entry));
    }
    if (number == 0) throw std::invalid_argument(path + " is empty");
    if (!ended) {
        // Cut short (the game was killed): play what is there, a moment past it.
        _end = _entries.empty() ? 1 : _entries.rbegin()->first + 1;
    }
}

// Empty when the recording holds no length for this frame, which leaves the choice to the caller.
std::optional<double> InputReplay::Delta(long long frame) const {
    auto it = _deltas.find(frame);
    if (it == _deltas.end()) return std::nullopt;
    return it->second;
}

// Pushes the frame's events into the input queue, and nothing if it has none. Entries are not used
// up, so a second call for the same frame would push them again; call it once per frame, with the
// numbering used while recording.
void InputReplay::Feed(long long frame, InputEvents& input) const {
    auto [first, last] = _entries.equal_range(frame);
    for (auto it = first; it != last; ++it) {
        const Entry& entry = it->second;
        switch (entry.Type) {
            case Entry::Kind::Pointer:
                input.Push(entry.Pointer);
                break;
            case Entry::Kind::Back:
                input.PushBack();
                break;
            case Entry::Kind::Text:
                input.PushText(entry.Text);
                break;
            case Entry::Kind::Key:
                input.PushKey(entry.Key);
                break;
            case Entry::Kind::Scroll:
                input.PushScroll(entry.Scroll);
                break;
        }
    }
}

}  // namespace pw
