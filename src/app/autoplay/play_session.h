#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay/autoplayer.h"
#include "app/autoplay/input_session.h"

namespace pw {

class InputEvents;

// What the command line asks of a played, recorded or replayed session.
struct SessionOptions {
    bool Headless = false;
    std::optional<int> Autoplay;  // levels to play
    std::optional<std::uint32_t> Seed;
    std::optional<std::string> Album;
    bool Daily = false;
    std::optional<std::string> RecordPath;
    std::optional<std::string> ReplayPath;
    std::optional<std::string> FrameTimesPath;  // per-frame times as CSV
};

// The autoplayer, the recorder, the replay and the frame-time trace of one run,
// driven by the main loop at fixed points of each frame.
class PlaySession {
public:
    // Throws std::invalid_argument for a bad combination or a bad recording.
    explicit PlaySession(SessionOptions options);
    ~PlaySession();

    // The recording being replayed, if any: the run must start as it did.
    const InputReplay* Replay() const { return _replay.get(); }

    // Once the clock and the data folder are set, before the first scene.
    void Begin(const SessionStart& start, const std::string& dataDir);
    // Once the first scene is on its way.
    void StartPlayer();

    // After the game relaunched itself in another language.
    void Relaunched();
    // Before the window's events are read for `frame`.
    void BeforeInput(long long frame, InputEvents& input);
    // After them: what is queued from now on is consumed by the next frame.
    void AfterInput(long long frame);
    // The length of `frame`: the recorded one in a replay of a windowed run.
    double FrameDelta(long long frame, double measured);
    void FrameStarted();
    void FrameEnded(long long frame);

    bool ShouldStop(long long framesRun) const;
    // Ends the recording and writes the trace; the exit code of the run.
    int Finish(long long framesRun, int exitCode);

private:
    SessionOptions _options;
    std::unique_ptr<InputReplay> _replay;
    std::unique_ptr<InputRecorder> _recorder;
    std::unique_ptr<Autoplayer> _player;
    std::ofstream _frameTimes;
    double _cpuStart = 0.0;
    double _processCpuStart = 0.0;
    double _wallStart = 0.0;
};

// The seed of a run nobody asked to repeat: fixed headless, random in a window.
std::uint32_t DefaultSeed(bool headless);

}  // namespace pw
