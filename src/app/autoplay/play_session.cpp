/*
 * Ties autoplay, recording, replay and frame timing to one run of the main loop. The constructor
 * refuses clashing options and loads a replay at once, because the run takes its clock, size and
 * seed from it before Begin. Begin seeds the random draws and attaches the recorder; StartPlayer
 * then creates the autoplayer. Within a frame, BeforeInput and AfterInput bracket the event poll,
 * FrameDelta picks the frame's length, and FrameStarted and FrameEnded bracket the timed work.
 * Finish ends the recording and settles the exit code.
 */
#include "app/autoplay/play_session.h"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>

#include "app/autoplay/progress_seed.h"
#include "platform/engine/random.h"
#include "platform/render/input_events.h"
#include "platform/services/common_logger.h"

namespace pw {
namespace {

// Serves both CPU clocks: 2 s and 500,000 ns give 2000.5 ms. Only the difference between two
// readings is used.
double CpuMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double WallMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::uint32_t DefaultSeed(bool headless) {
    return headless ? 1u : std::random_device{}();
}

PlaySession::PlaySession(SessionOptions options) : _options(std::move(options)) {
    if (_options.ReplayPath) {
        if (_options.Autoplay || _options.RecordPath) {
            throw std::invalid_argument("--replay plays a recording: no --autoplay or --record");
        }
        if (!_options.Headless) throw std::invalid_argument("--replay runs headless only");
        _replay = std::make_unique<InputReplay>(*_options.ReplayPath);
    }
    // A replay has no Autoplay by now, so --replay with --album or --daily is refused here.
    if ((_options.Album || _options.Daily) && !_options.Autoplay) {
        throw std::invalid_argument("--album and --daily choose what --autoplay plays");
    }
    if (_options.Album && _options.Daily) {
        throw std::invalid_argument("--album and --daily cannot be combined");
    }
}

// The observer is a raw pointer to the recorder, so it is cleared before the members are
// destroyed, even when the run throws before Finish.
PlaySession::~PlaySession() {
    if (_recorder) InputEvents::Current().SetObserver(nullptr);
}

void PlaySession::Begin(const SessionStart& start, const std::string& dataDir) {
    // Every random draw of the game follows from the seed, so a run repeats.
    Random::Seed(start.Seed);
    if (_options.Autoplay && (_options.Album || _options.Daily)) {
        ProgressSeed seed;
        seed.Album = _options.Album;
        // A folder that already holds saves is left alone and yields false; the run then continues
        // from those saves.
        if (SeedProgress(dataDir, seed)) CommonLogger::Log("Seeded the data folder for autoplay");
    }
    if (_options.FrameTimesPath) {
        // Written as the frames run, so a run cut short still leaves its times.
        _frameTimes.open(*_options.FrameTimesPath, std::ios::trunc);
        if (!_frameTimes) {
            throw std::invalid_argument("cannot write the frame times to " +
                                        *_options.FrameTimesPath);
        }
        _frameTimes << "frame,cpu_ms,process_cpu_ms,wall_ms\n";
    }
    if (_options.RecordPath) {
        _recorder = std::make_unique<InputRecorder>(*_options.RecordPath, start);
        InputEvents::Current().SetObserver(_recorder.get());
    }
}

void PlaySession::StartPlayer() {
    if (!_options.Autoplay) return;
    Autoplayer::Options player;
    player.Levels = *_options.Autoplay;
    player.Seed = _options.Seed.value_or(DefaultSeed(_options.Headless));
    player.HumanSpeed = !_options.Headless;
    player.Album = _options.Album;
    player.DailyOnly = _options.Daily;
    _player = std::make_unique<Autoplayer>(player);
    _player->Start();
}

void PlaySession::Relaunched() {
    if (_player) _player->Start();
}

void PlaySession::BeforeInput(long long frame, InputEvents& input) {
    if (_recorder) _recorder->SetFrame(frame);
    if (_replay) _replay->Feed(frame, input);
}

void PlaySession::AfterInput(long long frame) {
    // An event queued after frame 10's poll is recorded under 11, and a replay feeds it just
    // before that frame's poll.
    if (_recorder) _recorder->SetFrame(frame + 1);
}

double PlaySession::FrameDelta(long long frame, double measured) {
    if (_replay) {
        // A recorded length wins; a frame without one, as in a recording made headless, keeps the
        // measured value.
        if (std::optional<double> recorded = _replay->Delta(frame)) return *recorded;
    }
    if (_recorder && !_options.Headless) _recorder->Delta(frame, measured);
    return measured;
}

void PlaySession::FrameStarted() {
    if (!_options.FrameTimesPath) return;
    _cpuStart = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    _processCpuStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    _wallStart = WallMs();
}

void PlaySession::FrameEnded(long long frame) {
    if (!_frameTimes.is_open()) return;
    // The main thread's own time, and the whole process's (the GL driver
    // draws on threads of its own).
    char line[128];
    // The main loop has already counted the frame here, so the first row is numbered 1.
    std::snprintf(line, sizeof line, "%lld,%.4f,%.4f,%.4f\n", frame,
                  CpuMs(CLOCK_THREAD_CPUTIME_ID) - _cpuStart,
                  CpuMs(CLOCK_PROCESS_CPUTIME_ID) - _processCpuStart, WallMs() - _wallStart);
    _frameTimes << line;
}

bool PlaySession::ShouldStop(long long framesRun) const {
    if (_player && _player->Finished()) return true;
    // A recording that ended on frame 300 stops once 300 frames, 0 to 299, have run.
    return _replay && framesRun >= _replay->EndFrame();
}

int PlaySession::Finish(long long framesRun, int exitCode) {
    if (_recorder) {
        _recorder->End(framesRun);
        InputEvents::Current().SetObserver(nullptr);
    }
    if (_frameTimes.is_open()) {
        _frameTimes.flush();
        // Rows are buffered and a stream's error state sticks, so one test after the flush also
        // catches earlier failed writes.
        if (!_frameTimes) {
            CommonLogger::LogError("Could not write the frame times to " +
                                   *_options.FrameTimesPath);
            exitCode = exitCode == 0 ? 1 : exitCode;
        }
    }
    if (_player) {
        if (!_player->Finished()) {
            std::printf("autoplay: stopped after %d of %d levels\n", _player->LevelsSolved(),
                        *_options.Autoplay);
            std::fflush(stdout);
            return exitCode == 0 ? 1 : exitCode;
        }
        // The player's own failure code replaces the one gathered so far, while a success leaves
        // that one standing.
        if (_player->ExitCode() != 0) return _player->ExitCode();
    }
    return exitCode;
}

}  // namespace pw
