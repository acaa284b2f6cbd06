#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdl/Backend.h"
#include "engine/sdl/SdlClipboard.h"
#include "engine/sdl/EventTranslator.h"
#include "engine/sdl/GlProbe.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlLibrary.h"
#include "engine/sdl/SdlRenderer.h"

namespace Engine {

// A resizable, HiDPI-aware desktop window with an SDL_Renderer: accelerated
// when the machine has a GPU, SDL's software renderer otherwise (a software
// OpenGL included); vsync when it works.
class WindowBackend : public Backend {
public:
    // NoDisplayError when SDL finds no display and only its offscreen or
    // dummy driver is left, unless SDL_VIDEODRIVER asked for one of those.
    WindowBackend(const WindowOptions& window, const RendererOptions& options);

    std::vector<BackendEvent> PollEvents() override;
    void Render(const DrawList& list) override { _drawer->Draw(list); }
    void Present() override { SDL_RenderPresent(_renderer.get()); }
    void WaitForEvent(double seconds) override;
    void WakeUp() override;
    PixelImage ReadPixels() override { return _drawer->ReadPixels(); }
    const Letterbox& Mapping() const override { return _drawer->Mapping(); }
    Vector2 OutputSize() const override;
    void SetDesignSize(Vector2 design) override { _drawer->SetDesignSize(design); }
    Vector2 DesignSize() const override { return _drawer->DesignSize(); }
    void AddImage(const std::string& sprite, const PixelImage& image) override { _drawer->Images().Add(sprite, image); }
    void AddImage(const std::string& sprite, const std::vector<std::uint8_t>& bytes) override {
        _drawer->Images().Add(sprite, bytes);
    }
    bool HasFont() const override { return _drawer->HasFont(); }
    void SetTextInput(bool active) override;
    bool IsHeadless() const override { return false; }
    Clipboard& GetClipboard() override { return _clipboard; }

    bool HasVsync() const { return _vsync; }
    // Fullscreen on the desktop's resolution, or back to the window (F11).
    void ToggleFullscreen();

private:
    // How long the window waits for the OpenGL probe's answer before it asks OpenGL itself.
    static constexpr std::chrono::milliseconds PROBE_TIMEOUT{3000};
    SdlClipboard _clipboard;

    // Auto here: accelerated unless the context turns out to be a software OpenGL.
    void CreateRenderer(WindowOptions::Renderer choice, bool vsync);
    // Keeps what the probe found for the next start.
    void Remember(const std::string& gl);

    std::shared_ptr<SdlLibrary> _library;
    WindowPtr _window;
    RendererPtr _renderer;
    std::unique_ptr<SdlRenderer> _drawer;
    EventTranslator _translator;
    bool _vsync = false;
    std::optional<GlProbe> _probe;  // still to answer, when a remembered answer was used
    std::filesystem::path _rendererCache;
    std::string _displayKey;
    std::string _remembered;
    Uint32 _wakeEvent = 0;
};

}  // namespace Engine
