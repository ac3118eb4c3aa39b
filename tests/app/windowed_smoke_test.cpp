#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "features/ads_controller.h"
#include "menus/album_item.h"
#include "menus/main_menu_screen.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "scenes/scene_test_world.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"

#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Last: the X11 headers define macros (None, Bool, Status) that nothing above may see.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace pw {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int Width = 1080;
constexpr int Height = 1920;
constexpr double StartTimeoutSeconds = 60.0;
constexpr double ScreenTimeoutSeconds = 60.0;
// Headless draws with OpenGL over a software rasteriser; the window with that
// or, on a machine without a graphics device, with SDL's software renderer.
// Text is drawn on the CPU. Allow edge pixels of anti-aliased shapes and
// blends to differ a little.
constexpr ImageTolerance Tolerance;

// Waits for something another process does: checks `done` every few
// milliseconds until it holds or the time is up.
bool WaitFor(const std::function<bool()>& done, double seconds) {
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::optional<std::string> FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::filesystem::path candidate = std::filesystem::path(folder) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return std::nullopt;
}

// The game next to this test program's folder (build/<dir>/peekaword).
std::optional<std::string> GameBinary() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    std::filesystem::path game = self.parent_path().parent_path() / "peekaword";
    if (access(game.c_str(), X_OK) != 0) return std::nullopt;
    return game.string();
}

// The few X11 client calls the test makes, looked up at run time so that the
// suite itself does not link against X11.
struct X11 {
    Display* (*OpenDisplay)(const char*) = nullptr;
    int (*CloseDisplay)(Display*) = nullptr;
    Window (*RootWindowOf)(Display*) = nullptr;
    Status (*QueryTree)(Display*, Window, Window*, Window*, Window**, unsigned int*) = nullptr;
    Status (*FetchName)(Display*, Window, char**) = nullptr;
    int (*Free)(void*) = nullptr;
    XImage* (*GetImage)(Display*, Drawable, int, int, unsigned int, unsigned int, unsigned long,
                        int) = nullptr;
    Status (*GetWindowAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
    Bool (*TranslateCoordinates)(Display*, Window, Window, int, int, int*, int*, Window*) = nullptr;
    int (*Sync)(Display*, Bool) = nullptr;
    int (*FakeMotionEvent)(Display*, int, int, int, unsigned long) = nullptr;
    int (*FakeButtonEvent)(Display*, unsigned int, Bool, unsigned long) = nullptr;
    XErrorHandler (*SetErrorHandler)(XErrorHandler) = nullptr;

    void* Library = nullptr;
    void* TestLibrary = nullptr;

    bool Load() {
        Library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        TestLibrary = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (Library == nullptr || TestLibrary == nullptr) return false;
        return Find(Library, "XOpenDisplay", OpenDisplay) &&
               Find(Library, "XCloseDisplay", CloseDisplay) &&
               Find(Library, "XDefaultRootWindow", RootWindowOf) &&
               Find(Library, "XQueryTree", QueryTree) && Find(Library, "XFetchName", FetchName) &&
               Find(Library, "XFree", Free) && Find(Library, "XGetImage", GetImage) &&
               Find(Library, "XGetWindowAttributes", GetWindowAttributes) &&
               Find(Library, "XTranslateCoordinates", TranslateCoordinates) &&
               Find(Library, "XSync", Sync) && Find(Library, "XSetErrorHandler", SetErrorHandler) &&
               Find(TestLibrary, "XTestFakeMotionEvent", FakeMotionEvent) &&
               Find(TestLibrary, "XTestFakeButtonEvent", FakeButtonEvent);
    }

    // A window can go between listing it and reading its name (the game makes
    // and drops windows while it starts); Xlib's own handler would end the
    // test program for it, where the search only has to look again.
    void IgnoreErrors() {
        SetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }

    ~X11() {
        if (TestLibrary != nullptr) dlclose(TestLibrary);
        if (Library != nullptr) dlclose(Library);
    }

private:
    template <class F>
    static bool Find(void* library, const char* name, F& function) {
        function = reinterpret_cast<F>(dlsym(library, name));
        return function != nullptr;
    }
};

// The game running in a real window on a virtual X server.
class WindowedGame {
public:
    WindowedGame(X11& x11, const std::string& xvfbRun, const std::string& game,
                 const std::string& dataDir, const std::string& infoFile,
                 const std::string& extraArgs)
        : _x11(x11), _infoFile(infoFile) {
        std::string script = "echo \"$DISPLAY $$ $XAUTHORITY\" > '" + infoFile +
                             "'; exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy '" + game +
                             "' --data-dir '" + dataDir + "' --size " + std::to_string(Width) +
                             "x" + std::to_string(Height) + " --seconds 300 " + extraArgs;
        std::vector<std::string> args{
            xvfbRun, "-a",
            "-s",    "-screen 0 " + std::to_string(Width) + "x" + std::to_string(Height) + "x24",
            "sh",    "-c",
            script};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        // Its own process group, so the server, the script and the game stop together.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        if (posix_spawn(&_pid, xvfbRun.c_str(), nullptr, &attributes, argv.data(), environ) != 0) {
            _pid = -1;
        }
        posix_spawnattr_destroy(&attributes);
    }

    ~WindowedGame() {
        if (_display != nullptr) _x11.CloseDisplay(_display);
        if (_pid <= 0) return;
        // The game first, so that it stops cleanly while its display is still up;
        // xvfb-run then takes its server down and ends.
        if (_gamePid > 0) kill(_gamePid, SIGTERM);
        int status = 0;
        bool ended =
            WaitFor([&] { return waitpid(_pid, &status, WNOHANG) == _pid; }, StartTimeoutSeconds);
        if (ended) return;
        kill(-_pid, SIGKILL);
        waitpid(_pid, &status, 0);
    }

    bool Started() const { return _pid > 0; }

    // Connects to the server once the script has told where it is.
    bool Connect() {
        std::string display, authority;
        bool told = WaitFor(
            [&] {
                std::ifstream info(_infoFile);
                return static_cast<bool>(info >> display >> _gamePid) && !display.empty();
            },
            StartTimeoutSeconds);
        if (!told) return false;
        std::ifstream info(_infoFile);
        info >> display >> _gamePid >> authority;
        if (!authority.empty()) setenv("XAUTHORITY", authority.c_str(), 1);
        return WaitFor(
            [&] {
                _display = _x11.OpenDisplay(display.c_str());
                return _display != nullptr;
            },
            StartTimeoutSeconds);
    }

    // The game's window, once it is mapped and drawn at its full size.
    bool FindWindow() {
        return WaitFor(
            [&] {
                _window = Search(_x11.RootWindowOf(_display));
                if (_window == 0) return false;
                XWindowAttributes attributes{};
                _x11.GetWindowAttributes(_display, _window, &attributes);
                return attributes.map_state == IsViewable && attributes.width == Width &&
                       attributes.height == Height;
            },
            StartTimeoutSeconds);
    }

    // What the window shows now, as RGBA.
    Image Capture() {
        Image image;
        XImage* shot = _x11.GetImage(_display, _window, 0, 0, Width, Height, AllPlanes, ZPixmap);
        if (shot == nullptr) return image;
        if (shot->bits_per_pixel == 32) {
            image = Image(Width, Height);
            for (int y = 0; y < Height; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    shot->data + static_cast<std::ptrdiff_t>(y) * shot->bytes_per_line);
                std::uint8_t* out = image.Data() + static_cast<std::size_t>(y) * image.Pitch();
                for (int x = 0; x < Width; ++x) {
                    std::uint32_t pixel = row[x];
                    out[x * 4 + 0] = static_cast<std::uint8_t>((pixel & shot->red_mask) >> 16);
                    out[x * 4 + 1] = static_cast<std::uint8_t>((pixel & shot->green_mask) >> 8);
                    out[x * 4 + 2] = static_cast<std::uint8_t>(pixel & shot->blue_mask);
                    out[x * 4 + 3] = 255;
                }
            }
        }
        XDestroyImage(shot);
        return image;
    }

    // A left click at a window point (pixels from the top-left), through the
    // server's input, as a player's mouse makes it.
    void Click(int x, int y) {
        int rootX = 0, rootY = 0;
        Window child = 0;
        _x11.TranslateCoordinates(_display, _window, _x11.RootWindowOf(_display), x, y, &rootX,
                                  &rootY, &child);
        _x11.FakeMotionEvent(_display, -1, rootX, rootY, 0);
        _x11.Sync(_display, False);
        _x11.FakeButtonEvent(_display, 1, True, 30);
        _x11.FakeButtonEvent(_display, 1, False, 60);
        _x11.Sync(_display, False);
    }

private:
    Window Search(Window parent) {
        Window root = 0, up = 0, *children = nullptr;
        unsigned int count = 0;
        if (_x11.QueryTree(_display, parent, &root, &up, &children, &count) == 0) return 0;
        Window found = 0;
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            char* name = nullptr;
            if (_x11.FetchName(_display, children[i], &name) != 0 && name != nullptr) {
                if (std::string(name) == "Peekaword") found = children[i];
                _x11.Free(name);
            }
            if (found == 0) found = Search(children[i]);
        }
        if (children != nullptr) _x11.Free(children);
        return found;
    }

    X11& _x11;
    std::string _infoFile;
    pid_t _pid = -1;      // xvfb-run
    pid_t _gamePid = -1;  // the script, which became the game
    Display* _display = nullptr;
    Window _window = 0;
};

double Differ(const Image& a, const Image& b) {
    return DifferingShare(a, b, Tolerance.Channel);
}

void Save(const Image& image, const std::string& name) {
    std::filesystem::path path = std::filesystem::path(TestApp::ScreenshotDir()) / (name + ".png");
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::vector<std::uint8_t> png = image.EncodePng();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// A returning player with a few albums played and no date on the menu, so the
// two runs, one on the fake clock and one on the wall clock, draw alike.
PlayerSeed Player() {
    PlayerSeed seed;
    seed.CommonLevelsCompleted = 3;
    seed.Albums = {{"Tutorial", 1, false, DateTime(2026, 12, 1, 9, 0, 0)},
                   {"Animals", 2, false, DateTime(2026, 12, 2, 9, 0, 0)}};
    return seed;
}

struct Reference {
    Image MainMenu;
    Image Album;
    Vector2 FirstAlbum;  // the first album's cell, window pixels from the top-left
};

Image Draw(TestApp& app) {
    UISystem::Render();
    return app.GetRenderer()->ReadPixels();
}

// The same two states drawn headless in this process: the main menu, then the
// album screen of the first album after a tap on it.
Reference DrawHeadless() {
    Reference reference;
    SceneTestWorld world(true);
    world.Seed(Player());
    world.Boot();
    // A banner asked for by the menu loads while it is up, and shows from the next
    // screen on; the windowed run is long past that when it is clicked.
    EXPECT_TRUE(world.RunUntilDone(
        [] { return AdsController::Instance()->BottomBannerState() != AdState::Loading; }));
    world.App().RunFor(0.5);
    reference.MainMenu = Draw(world.App());
    auto* menu = world.Screens().GetScreen<MainMenuScreen>();
    auto* first = menu->ListHandler()->ItemAt(0);
    Rect cell = first->RectT().WorldRect();
    reference.FirstAlbum = {cell.Center().x, static_cast<float>(Height) - cell.Center().y};
    world.App().TapAt(cell.Center());
    world.Settle();
    world.App().RunFor(1.0);
    EXPECT_EQ(world.CurrentScreen(), ScreenNames::Album);
    reference.Album = Draw(world.App());
    return reference;
}

struct WindowCase {
    const char* Name;
    const char* Args;
};

class WindowedSmokeTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowedSmokeTest, ARealWindowOpensTheAlbumOnAClickAndDrawsWhatHeadlessDraws) {
    std::optional<std::string> xvfbRun = FindOnPath("xvfb-run");
    if (!xvfbRun) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb)";
    std::optional<std::string> game = GameBinary();
    if (!game) GTEST_SKIP() << "the game binary is not built next to the tests";
    X11 x11;
    if (!x11.Load()) GTEST_SKIP() << "libX11 or libXtst is missing";
    x11.IgnoreErrors();

    Reference reference = DrawHeadless();
    ASSERT_FALSE(reference.MainMenu.Empty());
    ASSERT_FALSE(HasFailure());

    TempDir run;
    {
        SceneTestWorld seeding;  // writes the same player into the game's own folder
        Paths::SetPersistentDataPath(run.Path());
        PreferencesStore::ResetDefault();
        seeding.Seed(Player());
    }
    WindowedGame window(x11, *xvfbRun, *game, run.Path(), run.File("display.txt"),
                        GetParam().Args);
    ASSERT_TRUE(window.Started());
    ASSERT_TRUE(window.Connect()) << "the virtual X server did not start";
    ASSERT_TRUE(window.FindWindow()) << "the game opened no window";

    Image shown;
    bool atMenu = WaitFor(
        [&] {
            shown = window.Capture();
            return Differ(shown, reference.MainMenu) < Tolerance.MaxDifferingShare;
        },
        ScreenTimeoutSeconds);
    Save(shown, std::string("windowed-main-menu-") + GetParam().Name);
    ASSERT_TRUE(atMenu) << "the window never showed the main menu as the headless run draws it ("
                        << Differ(shown, reference.MainMenu) * 100.0 << "% differ)";

    window.Click(static_cast<int>(reference.FirstAlbum.x),
                 static_cast<int>(reference.FirstAlbum.y));
    bool atAlbum = WaitFor(
        [&] {
            shown = window.Capture();
            return Differ(shown, reference.Album) < Tolerance.MaxDifferingShare;
        },
        ScreenTimeoutSeconds);
    Save(shown, std::string("windowed-album-") + GetParam().Name);
    Save(reference.Album, "headless-album");
    EXPECT_TRUE(atAlbum) << "after the click the window did not show the album screen as the "
                            "headless run draws it ("
                         << Differ(shown, reference.Album) * 100.0 << "% differ)";
}

// As a player's machine chooses (software where no graphics device is found),
// and OpenGL on the CPU as asked for.
INSTANTIATE_TEST_SUITE_P(Renderers, WindowedSmokeTest,
                         ::testing::Values(WindowCase{"Chosen", ""},
                                           WindowCase{"OpenGl", "--opengl"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace pw
