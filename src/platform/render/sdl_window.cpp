#include "platform/render/sdl_window.h"

#include <SDL.h>

#ifdef __linux__
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/render/graphics_device.h"
#include "platform/render/input_events.h"
#include "platform/services/common_logger.h"

namespace pw {
namespace {

std::string SdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

// Runs open() and keeps loaded every library it loaded. On Linux the GL
// driver stack keeps process-wide state: unloading it with the last window
// strands that state (leak reports) and reloading it for the next window costs
// time, so once opened it stays for the rest of the run.
template <typename Open>
auto KeepLibrariesLoadedBy(Open open) {
#ifdef __linux__
    auto loaded = [] {
        std::set<std::string> names;
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* data) {
                if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                    static_cast<std::set<std::string>*>(data)->insert(info->dlpi_name);
                }
                return 0;
            },
            &names);
        return names;
    };
    std::set<std::string> before = loaded();
    auto result = open();
    for (const std::string& name : loaded()) {
        if (!before.contains(name)) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return result;
#else
    return open();
#endif
}

// An unchanged window is shown again twice a second at 60 frames a second.
constexpr int RepresentFrames = 30;
constexpr const char* RasteriserThreads = "2";

}  // namespace

SdlWindow::SdlWindow(const WindowOptions& options) : _options(options) {
    if (_options.Headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // an earlier headless window's choice
    }
    // The mouse is the finger: no synthetic touches from it, nor mouse from touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Without a GPU, Mesa rasterises on one thread per core. A frame here redraws
    // a few small areas, where handing the work around costs more than the extra
    // threads save; the player's own setting wins.
    setenv("LP_NUM_THREADS", RasteriserThreads, 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(SdlError("video start failed"));
    }
    try {
        CreateOutput();
    } catch (...) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
    InputEvents::Current().SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    InputEvents::Current().SetMousePresent(!_options.Headless);
}

SdlWindow::~SdlWindow() {
    _renderer.reset();
    if (_window != nullptr) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::CreateOutput() {
    bool openGl = !_options.ForceSoftware;
    // Without a graphics device Mesa runs OpenGL on the CPU, with a shader
    // compiler of some 50 MB: SDL's own software renderer draws a window for
    // less memory and less CPU there. Headless runs keep OpenGL, which tests
    // and screenshots are made with.
    if (openGl && !_options.Headless && !_options.ForceOpenGl && !GraphicsDevicePresent()) {
        CommonLogger::Log("No graphics device found: drawing in software");
        openGl = false;
    }
    if (openGl) {
        if (TryAccelerated()) return;
        CommonLogger::LogWarn(
            std::string("Could not open the OpenGL renderer, drawing in software: ") +
            SDL_GetError());
        _fallback = true;
    }
    CreateSoftware();
}

bool SdlWindow::TryAccelerated() {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= _options.Headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    // The renderer draws in two dimensions, clipped by scissors: no depth or stencil.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_Renderer* renderer = KeepLibrariesLoadedBy([&]() -> SDL_Renderer* {
        _window = SDL_CreateWindow(_options.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, _options.Width, _options.Height, flags);
        if (_window == nullptr) return nullptr;
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (_options.VSync && !_options.Headless) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
        SDL_Renderer* created = SDL_CreateRenderer(_window, -1, rendererFlags);
        if (created == nullptr) {
            SDL_DestroyWindow(_window);
            _window = nullptr;
        }
        return created;
    });
    if (renderer == nullptr) return false;
    _renderer = std::make_unique<SdlRenderer>(renderer);
    // One frame in flight, with a window (the swap alone may queue several) or without.
    _renderer->SetFinishEachFrame(true);
    // Headless draws into an offscreen buffer that no swap replaces; a window
    // whose back buffer is copied from keeps its pixels too.
    _renderer->SetOutputKeepsPixels(_options.Headless);
    _copiesChanges = !_options.Headless && _renderer->CopyChangesToScreen();
    if (!_options.Headless) _renderer->SetRepresentInterval(RepresentFrames);
    if (!_options.Headless) SDL_SetWindowMinimumSize(_window, 270, 480);
    return true;
}

void SdlWindow::CreateSoftware() {
    if (_options.Headless) {
        // Headless needs no window at all: draw into a surface in memory.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, _options.Width, _options.Height,
                                                              32, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) throw std::runtime_error(SdlError("surface failed"));
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer == nullptr) {
            SDL_FreeSurface(surface);
            throw std::runtime_error(SdlError("software renderer failed"));
        }
        _renderer = std::make_unique<SdlRenderer>(renderer, surface);
        _renderer->SetOutputKeepsPixels(true);
        return;
    }
    _window = SDL_CreateWindow(_options.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, _options.Width, _options.Height,
                               SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (_window == nullptr) throw std::runtime_error(SdlError("window failed"));
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Shown through the display's shared memory: otherwise SDL starts OpenGL
    // to see whether it could show the surface with it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
    if (_options.VSync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = SDL_CreateRenderer(_window, -1, flags);
    if (renderer == nullptr) throw std::runtime_error(SdlError("software renderer failed"));
    _renderer = std::make_unique<SdlRenderer>(renderer);
    // The window's surface is ours and stays as drawn.
    _renderer->SetOutputKeepsPixels(true);
    _renderer->SetRepresentInterval(RepresentFrames);
    SDL_SetWindowMinimumSize(_window, 270, 480);
}

Vector2 SdlWindow::WindowToDesign(float x, float y) const {
    TextureSize output = _renderer->OutputSize();
    int w = output.Width, h = output.Height;
    if (_window != nullptr) SDL_GetWindowSize(_window, &w, &h);
    // Mouse positions come in window points; on high-DPI screens pixels differ.
    float px = w > 0 ? x * output.Width / static_cast<float>(w) : x;
    float py = h > 0 ? y * output.Height / static_cast<float>(h) : y;
    return _renderer->OutputToDesign({px, py});
}

std::string SdlWindow::Description() const {
    std::string text = _renderer->Name();
    const char* driver = SDL_GetCurrentVideoDriver();
    text += _window != nullptr && driver != nullptr ? std::string(" on ") + driver
                                                    : std::string(" on a memory surface");
    if (_window == nullptr || _renderer->Name().rfind("opengl", 0) != 0) return text;
    // The renderer's context is current; ask it what it runs on.
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return text;
    constexpr unsigned int GlRenderer = 0x1F01, GlVersion = 0x1F02;
    const unsigned char* renderer = getString(GlRenderer);
    const unsigned char* version = getString(GlVersion);
    if (renderer != nullptr) text += std::string(": ") + reinterpret_cast<const char*>(renderer);
    if (version != nullptr) text += std::string(", ") + reinterpret_cast<const char*>(version);
    if (_copiesChanges) text += "; changes copied to the screen";
    return text;
}

std::optional<bool> SdlWindow::TakePauseChange() {
    std::optional<bool> change = _pauseChange;
    _pauseChange.reset();
    return change;
}

int SdlWindow::FingerSlot(std::int64_t touchFinger, bool allocate) {
    if (auto it = _fingers.find(touchFinger); it != _fingers.end()) return it->second;
    if (!allocate) return -1;
    int slot = 0;
    auto taken = [&](int s) {
        return std::any_of(_fingers.begin(), _fingers.end(),
                           [s](const auto& entry) { return entry.second == s; });
    };
    while (taken(slot))
        ++slot;
    _fingers[touchFinger] = slot;
    return slot;
}

void SdlWindow::CancelPointers(InputEvents& input) {
    if (_mouseDown) input.Push({PointerPhase::Cancel, 0, true, 0.0f, 0.0f});
    for (auto& [finger, slot] : _fingers)
        input.Push({PointerPhase::Cancel, slot, false, 0.0f, 0.0f});
    _mouseDown = false;
    _fingers.clear();
}

void SdlWindow::PollEvents(InputEvents& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        HandleEvent(event, input);
}

void SdlWindow::HandleEvent(const SDL_Event& event, InputEvents& input) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            _quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            _pauseChange = true;
            CancelPointers(input);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            _pauseChange = false;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                _renderer->UpdateCanvas();
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                // The window system may have lost what was shown; show it again.
                _renderer->Invalidate();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                _pauseChange = true;
                CancelPointers(input);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                _pauseChange = false;
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                _quit = true;
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                input.PushBack();
            } else if (event.key.keysym.sym == SDLK_BACKSPACE) {
                input.PushKey(KeyCode::Backspace);
            } else if (event.key.keysym.sym == SDLK_TAB && event.key.repeat == 0) {
                input.PushKey(KeyCode::Tab);
            }
            break;
        case SDL_TEXTINPUT:
            input.PushText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down == _mouseDown) break;
            _mouseDown = down;
            Vector2 p = WindowToDesign(static_cast<float>(event.button.x),
                                       static_cast<float>(event.button.y));
            input.Push({down ? PointerPhase::Down : PointerPhase::Up, 0, true, p.x, p.y});
            break;
        }
        case SDL_MOUSEWHEEL: {
            // Trackpads send their two-finger swipes as fine wheel steps.
            float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Vector2 p = WindowToDesign(static_cast<float>(event.wheel.mouseX),
                                       static_cast<float>(event.wheel.mouseY));
            input.PushScroll(
                {p.x, p.y, event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            break;
        }
        case SDL_MOUSEMOTION: {
            if (!_mouseDown || event.motion.which == SDL_TOUCH_MOUSEID) break;
            Vector2 p = WindowToDesign(static_cast<float>(event.motion.x),
                                       static_cast<float>(event.motion.y));
            input.Push({PointerPhase::Move, 0, true, p.x, p.y});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            bool down = event.type == SDL_FINGERDOWN;
            int slot = FingerSlot(event.tfinger.fingerId, down);
            if (slot < 0) break;
            TextureSize output = _renderer->OutputSize();
            Vector2 p = _renderer->OutputToDesign(
                {event.tfinger.x * output.Width, event.tfinger.y * output.Height});
            PointerPhase phase = down                         ? PointerPhase::Down
                                 : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                              : PointerPhase::Move;
            input.Push({phase, slot, false, p.x, p.y});
            if (event.type == SDL_FINGERUP) _fingers.erase(event.tfinger.fingerId);
            break;
        }
        default:
            break;
    }
}

}  // namespace pw
