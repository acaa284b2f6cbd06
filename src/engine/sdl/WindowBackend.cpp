#include "engine/sdl/WindowBackend.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/sdl/GlRendererCache.h"
#include "engine/sdl/SoftwareGl.h"

namespace Engine {

WindowBackend::WindowBackend(const WindowOptions& window, const RendererOptions& options) {
    // Touch and mouse are told apart by device id as well; these keep SDL
    // from inventing the mirrored events in the first place.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    using Choice = WindowOptions::Renderer;
    // SDL_RENDER_DRIVER names the driver itself; SDL picks it over any flags.
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    Choice choice = named && *named ? Choice::Accelerated : window.renderer;
    // Only while SDL video is not running yet: the child must open a display of its own.
    if (choice == Choice::Auto && SDL_WasInit(SDL_INIT_VIDEO) == 0) _probe.emplace();
    _library = SdlLibrary::Acquire(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (!asked || !*asked))
        throw NoDisplayError("no display to open a window on (DISPLAY and WAYLAND_DISPLAY lead nowhere)");

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (window.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window.reset(SDL_CreateWindow(window.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(window.width, 1), std::max(window.height, 1), flags));
    if (!_window) throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
    // Small either way round: a wide window is laid out for landscape.
    SDL_SetWindowMinimumSize(_window.get(), 180, 180);

    if (_probe) {
        _rendererCache = window.rendererCache;
        _displayKey = GlRendererCache::DisplayKey();
        std::optional<std::string> remembered;
        if (!_rendererCache.empty()) remembered = GlRendererCache::Read(_rendererCache, _displayKey);
        std::string gl;
        if (remembered) {
            gl = *remembered;  // the probe's answer is read while the game runs
            _remembered = gl;
        } else {
            gl = _probe->Answer(PROBE_TIMEOUT);
            _probe.reset();
            Remember(gl);
        }
        if (SoftwareGl::IsSoftware(gl)) {
            Log::Info("OpenGL here is " + gl + ", a software rasteriser: drawing with SDL's software renderer");
            choice = Choice::Software;
        } else if (!gl.empty()) {
            choice = Choice::Accelerated;
        }
    }
    CreateRenderer(choice, window.vsync);

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer.get(), &info);
    _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("Renderer: ") + info.name + ((info.flags & SDL_RENDERER_ACCELERATED) ? ", accelerated" : "") +
              (_vsync ? ", vsync" : ", 60 fps cap"));
    SdlRenderer::SoftwareTarget target;
    if (options.directFills && (info.flags & SDL_RENDERER_SOFTWARE)) {
        SDL_Window* shown = _window.get();
        target = [shown] { return SDL_GetWindowSurface(shown); };
    }
    _wakeEvent = SDL_RegisterEvents(1);
    _drawer = std::make_unique<SdlRenderer>(_renderer.get(), options, std::move(target));
}

void WindowBackend::CreateRenderer(WindowOptions::Renderer choice, bool vsync) {
    using Choice = WindowOptions::Renderer;
    const Uint32 flags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (choice != Choice::Software) {
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_ACCELERATED | flags));
        if (_renderer && choice == Choice::Auto) {
            // The probe had no answer: ask the context itself, late as it is.
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(_renderer.get(), &info);
            const std::string gl = std::string(info.name).starts_with("opengl") ? SoftwareGl::CurrentRenderer() : "";
            // Kept like the probe's answer, so the next start need not wait
            // for a probe that was too slow this time.
            Remember(gl);
            if (SoftwareGl::IsSoftware(gl)) {
                Log::Info("OpenGL here is " + gl + ", a software rasteriser: drawing with SDL's software renderer");
                _renderer.reset();
                choice = Choice::Software;
            }
        }
    }
    // The window's own surface (X11 shared memory), not a texture drawn
    // through OpenGL again; this also spares SDL its own OpenGL probe.
    if (choice == Choice::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!_renderer) _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE | flags));
    if (!_renderer) _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!_renderer) throw std::runtime_error(std::string("Cannot create a renderer: ") + SDL_GetError());
}

void WindowBackend::Remember(const std::string& gl) {
    if (gl.empty() || gl == _remembered || _rendererCache.empty()) return;
    if (!_remembered.empty()) Log::Info("OpenGL here is now " + gl + "; the next start draws accordingly");
    _remembered = gl;
    if (!GlRendererCache::Write(_rendererCache, _displayKey, gl))
        Log::Warning("Cannot write " + _rendererCache.string() + "; the next start probes OpenGL again");
}

std::vector<BackendEvent> WindowBackend::PollEvents() {
    if (_probe)
        if (const auto gl = _probe->Poll()) {
            _probe.reset();
            Remember(*gl);
        }
    int width = 0;
    int height = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSize(_window.get(), &width, &height);
    SDL_GetRendererOutputSize(_renderer.get(), &pixelWidth, &pixelHeight);
    // The mapping of the coming frame, which is the one the player sees now.
    const Letterbox mapping(pixelWidth, pixelHeight, _drawer->DesignSize());
    std::vector<BackendEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // F11 is the desktop's fullscreen key: the window's business, not the game's.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
            if (!event.key.repeat) ToggleFullscreen();
            continue;
        }
        if (auto translated = _translator.Translate(event, mapping, width, height)) events.push_back(*translated);
    }
    return events;
}

Vector2 WindowBackend::OutputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void WindowBackend::WaitForEvent(double seconds) {
    // Rounded up: a wait cut short by rounding would only spin once more.
    const int ms = static_cast<int>(std::ceil(std::max(seconds, 0.0) * 1000));
    // With a null event SDL leaves what arrived in the queue, so the next PollEvents still sees
    // it.
    SDL_WaitEventTimeout(nullptr, ms);
}

void WindowBackend::WakeUp() {
    // SDL_RegisterEvents returns this value when no event numbers are left; a wait then lasts
    // until another event or its timeout.
    if (_wakeEvent == static_cast<Uint32>(-1)) return;
    SDL_Event event{};
    event.type = _wakeEvent;
    SDL_PushEvent(&event);
}

void WindowBackend::ToggleFullscreen() {
    const bool full =
        (SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(_window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning(std::string("Cannot change fullscreen: ") + SDL_GetError());
}

void WindowBackend::SetTextInput(bool active) {
    if (active) SDL_StartTextInput();
    else SDL_StopTextInput();
}

}  // namespace Engine
