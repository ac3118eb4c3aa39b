#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/autoplay/play_session.h"
#include "app/command_line.h"
#include "app/simulated_clock.h"
#include "app/test_card.h"
#include "core/language_setting.h"
#include "menus/settings_popup.h"
#include "platform/engine/clock.h"
#include "platform/engine/date_time.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/font.h"
#include "platform/render/fps_display.h"
#include "platform/render/input_events.h"
#include "platform/render/sdl_window.h"
#include "platform/render/target_frame_rate.h"
#include "core/asset_bundle_helper.h"
#include "platform/render/mask_writer.h"
#include "platform/services/ads_sdk.h"
#include "platform/services/analytics_sdk.h"
#include "platform/services/audio.h"
#include "platform/services/common_logger.h"
#include "platform/services/device.h"
#include "platform/services/file_analytics_sdk.h"
#include "platform/services/file_utils.h"
#include "platform/services/house_ads_sdk.h"
#include "platform/services/localization.h"
#include "platform/services/paths.h"
#include "platform/services/preferences_store.h"
#include "platform/ui/screen_metrics.h"
#include "platform/ui/ui_system.h"

#if __has_include("scenes/scene_registry.h")
#include "scenes/scene_registry.h"
#define PW_HAS_SCENES 1
#endif

namespace pw {
namespace {

constexpr double HeadlessFrameSeconds = 1.0 / 60.0;
constexpr int DefaultHeadlessFrames = 60;
constexpr int DefaultWindowFrameRate = 60;
constexpr const char* FirstScene = "Loading";
constexpr const char* TestCardScene = "testcard";

// Which scene to start; empty for the test card.
std::string ChooseScene(const AppOptions& options) {
    if (options.Scene && *options.Scene == TestCardScene) return {};
    if (options.Scene) {
        if (!SceneManager::IsRegistered(*options.Scene)) {
            throw std::invalid_argument("no scene named \"" + *options.Scene + "\"");
        }
        return *options.Scene;
    }
    return SceneManager::IsRegistered(FirstScene) ? FirstScene : "";
}

// The game lays out on the design canvas, which takes the window's shape
// within its limits; the layouts, the banner's height and the capability
// check read the screen from here, again after every resize.
void FollowDesignCanvas(const Renderer& renderer, bool first = false) {
    Vector2 design = renderer.DesignSize();
    if (!first && design == ScreenMetrics::Size()) return;
    ScreenMetrics::SetSize(design.x, design.y);
    Device::SetScreenSize(Device::Size{static_cast<int>(design.x), static_cast<int>(design.y)});
}

void ShowFpsOverlay() {
    GameObject& overlay = GameObject::Create("FPSDisplay");
    GameObject::DontDestroyOnLoad(overlay);
    overlay.AddComponent<FPSDisplay>();
}

// Another language is another launch of the game: everything saves as on a
// pause, the world goes, and the scenes load again in the new language.
void RelaunchIn(const std::string& language, const std::string& scene, const AppOptions& options) {
    CommonLogger::Log("Switching the game to " + language);
    Engine::Pause(true);
    Engine::Reset();
    Localization::Default().SetCurrentLanguageCode(language);
    if (!scene.empty()) SceneManager::LoadSceneAsync(scene);
    if (options.ShowFps) ShowFpsOverlay();
}

// How many frames a run lasts, when it has an end.
std::optional<long long> FrameBudget(const AppOptions& options) {
    if (options.Frames) return *options.Frames;
    // A played or replayed session ends by itself.
    if (options.Autoplay || options.ReplayPath) return std::nullopt;
    if (options.Seconds && options.Headless) {
        return std::max(1LL,
                        std::llround(std::ceil(*options.Seconds / HeadlessFrameSeconds - 1e-6)));
    }
    if (options.Headless) return DefaultHeadlessFrames;
    return std::nullopt;
}

void WriteScreenshot(Renderer& renderer, const std::string& path) {
    Image frame = renderer.ReadPixels();
    if (frame.Empty()) throw std::runtime_error("the renderer returned no pixels");
    FileUtils::WriteFileAtomically(path, frame.EncodePng());
    CommonLogger::Log("Screenshot written to " + path);
}

SessionOptions SessionOptionsOf(const AppOptions& options) {
    SessionOptions session;
    session.Headless = options.Headless;
    session.Autoplay = options.Autoplay;
    session.Seed = options.Seed;
    session.Album = options.Album;
    session.Daily = options.Daily;
    session.RecordPath = options.RecordPath;
    session.ReplayPath = options.ReplayPath;
    if (options.Autoplay && options.ShowFps) {
        session.FrameTimesPath = options.FpsFile.value_or("frame_times.csv");
    }
    return session;
}

int Run(AppOptions options) {
    PlaySession session(SessionOptionsOf(options));
    if (const InputReplay* replay = session.Replay()) {
        // The recording says how its run started.
        options.Now = replay->Start().Start;
        options.Width = replay->Start().Width;
        options.Height = replay->Start().Height;
        options.Seed = replay->Start().Seed;
    }
    if (options.DataDir) Paths::SetPersistentDataPath(*options.DataDir);
    CommonLogger::StartRunLog(Paths::PersistentDataPath(), options.Verbose);
    CommonLogger::Log("Peekaword " + SettingsPopup::BuildVersion() + ", data in " +
                      Paths::PersistentDataPath() + ", assets in " + Paths::AssetsPath());
    // No sound card on a headless machine: SDL's dummy driver plays into nothing.
    if (options.Headless) setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::unique_ptr<SimulatedClock> simulated;
    if (options.Headless) {
        DateTime start = Clock::Now();
        if (options.Now) {
            std::optional<DateTime> parsed = DateTime::Parse(*options.Now);
            if (!parsed) throw std::invalid_argument("--now needs \"YYYY-MM-DD HH:MM:SS\"");
            start = *parsed;
        }
        // Whole seconds, so that a recording's start brings the same clock back.
        start = DateTime::Parse(start.ToString()).value_or(start);
        simulated = std::make_unique<SimulatedClock>(start);
        Clock::SetSource(simulated.get());
    }
    // On the simulated clock, work that other threads finish lands in the frame
    // after it was asked for, never later on a busy machine: replays and sweeps
    // depend on it.
    HouseAdsSdk* houseAds =
        options.Headless ? dynamic_cast<HouseAdsSdk*>(&AdsSdk::Instance()) : nullptr;
    if (houseAds != nullptr) houseAds->DriveBy([] { return Clock::Realtime(); });

    // Analytics lines carry the game's time, simulated when headless.
    FileAnalyticsSdk::SetTimeText(
        [] { return Clock::Now().ToString("yyyy-MM-dd'T'HH:mm:ss.fff"); });
    SessionStart sessionStart{Clock::Now().ToString(),
                              options.Seed.value_or(DefaultSeed(options.Headless)), 0, 0};

#ifdef PW_HAS_SCENES
    RegisterAllScenes();
#endif
    std::string scene = ChooseScene(options);
    LanguageSetting::ApplyAtStart(Localization::Default(), options.Language);

    WindowOptions windowOptions;
    windowOptions.Headless = options.Headless;
    windowOptions.ForceSoftware =
        options.Software || std::getenv("PEEKAWORD_SOFTWARE_RENDERER") != nullptr;
    windowOptions.ForceOpenGl = options.OpenGl;
    windowOptions.Width = options.Width > 0 ? options.Width : (options.Headless ? 1080 : 540);
    windowOptions.Height = options.Height > 0 ? options.Height : (options.Headless ? 1920 : 960);
    sessionStart.Width = windowOptions.Width;
    sessionStart.Height = windowOptions.Height;
    session.Begin(sessionStart, Paths::PersistentDataPath());
    auto window = std::make_unique<SdlWindow>(windowOptions);
    SdlRenderer& renderer = window->GetRenderer();
    Renderer::SetCurrent(&renderer);
    CommonLogger::Log("Renderer: " + window->Description());
    FollowDesignCanvas(renderer, true);
    // The interface owns the input frame: it starts it and routes the pointers.
    UISystem::Install();
    UISystem::SetRenderer(&renderer);

    std::unique_ptr<TestCard> testCard;
    FrameHookToken testCardHook;
    if (scene.empty()) {
        testCard = std::make_unique<TestCard>(renderer);
        testCardHook = Engine::AddFrameHook(FramePhase::Render, [&] { testCard->Draw(); });
    } else {
        SceneManager::LoadSceneAsync(scene);
        session.StartPlayer();
    }
    if (options.ShowFps) ShowFpsOverlay();

    std::optional<long long> budget = FrameBudget(options);
    auto started = std::chrono::steady_clock::now();
    auto last = started;
    bool paused = false;
    int exitCode = 0;
    long long framesRun = 0;
    while (true) {
        session.BeforeInput(framesRun, InputEvents::Current());
        window->PollEvents(InputEvents::Current());
        session.AfterInput(framesRun);
        FollowDesignCanvas(renderer);
        if (std::optional<bool> pause = window->TakePauseChange(); pause && *pause != paused) {
            paused = *pause;
            Engine::Pause(paused);
        }
        if (window->QuitRequested() || Engine::IsQuitRequested()) break;
        if (std::optional<std::string> language = LanguageSetting::TakeRelaunch()) {
            RelaunchIn(*language, scene, options);
            session.Relaunched();
        }

        auto now = std::chrono::steady_clock::now();
        double delta = options.Headless
                           ? HeadlessFrameSeconds
                           : std::min(0.1, std::chrono::duration<double>(now - last).count());
        last = now;
        delta = session.FrameDelta(framesRun, delta);
        session.FrameStarted();
        if (options.Headless) {
            if (!AssetBundleHelper::WaitForPendingLoads(60.0)) {
                CommonLogger::LogWarn("A picture bundle took over a minute to open");
            }
            if (houseAds != nullptr) houseAds->RunDueTasks();
        }
        renderer.Clear(Color::Black());
        Engine::RunFrame(delta);
        Audio::Instance().Update();
        ++framesRun;

        bool lastFrame = (budget && framesRun >= *budget) || session.ShouldStop(framesRun);
        if (!options.Headless && options.Seconds) {
            lastFrame = std::chrono::duration<double>(now - started).count() >= *options.Seconds;
        }
        if (lastFrame && options.ScreenshotPath) {
            try {
                WriteScreenshot(renderer, *options.ScreenshotPath);
            } catch (const std::exception& e) {
                CommonLogger::LogError("Could not write the screenshot: " + std::string(e.what()));
                exitCode = 1;
            }
        }
        renderer.Present();
        session.FrameEnded(framesRun);
        if (lastFrame) break;
        // A window runs at the target rate, or at 60 frames a second without
        // one: an unchanged frame is not presented, so no vertical sync paces it.
        if (!options.Headless) {
            int rate = TargetFrameRate::Get() > 0 ? TargetFrameRate::Get() : DefaultWindowFrameRate;
            std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / rate));
        }
    }

    // A clean stop: the game saves on pause and on quit, as it would on a phone.
    if (!paused) Engine::Pause(true);
    Engine::Quit();
    CommonLogger::Log("Stopped after " + std::to_string(framesRun) + " frames");
    // Bundle workers post to the engine: they end before it does.
    AssetBundleHelper::JoinWorkers();
    Engine::Reset();
    Engine::RemoveFrameHook(testCardHook);
    testCard.reset();
    UISystem::SetRenderer(nullptr);
    Renderer::SetCurrent(nullptr);
    window.reset();
    Font::ClearCache();
    Device::SetScreenSize(std::nullopt);
    Clock::SetSource(nullptr);
    FileAnalyticsSdk::SetTimeText(nullptr);
    return session.Finish(framesRun, exitCode);
}

// The services stop in a fixed order, here rather than in static destructors:
// the analytics sink's last write may log, so the log closes last.
void ShutDownServices() {
    AssetBundleHelper::JoinWorkers();
    MaskWriter::Instance().Join();
    AnalyticsSdk::ResetDefault();
    PreferencesStore::ResetDefault();
    Localization::ResetDefault();
    CommonLogger::Shutdown();
}

int RunAndReport(const AppOptions& options) {
    try {
        return Run(options);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "peekaword: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        CommonLogger::LogException(e);
        return 1;
    }
}

}  // namespace
}  // namespace pw

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    pw::AppOptions options;
    try {
        options = pw::CommandLine::Parse(args);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "peekaword: %s\n\n%s", e.what(), pw::CommandLine::Usage().c_str());
        return 2;
    }
    if (options.Help) {
        std::fputs(pw::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (options.Version) {
        std::printf("peekaword %s\n", pw::SettingsPopup::BuildVersion().c_str());
        return 0;
    }
    int exitCode = pw::RunAndReport(options);
    pw::ShutDownServices();
    return exitCode;
}
