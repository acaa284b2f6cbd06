#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Clipboard.h"
#include "engine/sdl/BackendEvent.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/PixelImage.h"
#include "engine/sdl/RendererOptions.h"
#include "engine/sdl/WindowOptions.h"
#include "engine/ui/DrawList.h"

namespace Engine {

// No display to open a window on: SDL would fall back to a driver that
// draws nowhere and never paces, so the game would run unseen at full tilt.
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where frames are drawn and input comes from: a desktop window or an
// offscreen surface. Per frame: PollEvents, Render(list), then Present.
// No SDL type shows here; everything is in design space or plain pixels.
class Backend {
public:
    virtual ~Backend() = default;

    // A window, resizable and HiDPI-aware. Throws std::runtime_error when
    // there is no display or no renderer at all.
    static std::unique_ptr<Backend> OpenWindow(const WindowOptions& window, const RendererOptions& renderer = {});
    // No window and no video device: a software renderer on a surface of
    // width x height pixels. Throws std::runtime_error if SDL cannot make one.
    static std::unique_ptr<Backend> OpenHeadless(int width, int height, const RendererOptions& renderer = {});

    // The output in pixels now (a window's drawable size, HiDPI included).
    virtual Vector2 OutputSize() const = 0;
    // The design area that events are mapped into and frames drawn in from
    // now on (ScreenLayout's choice); portrait 720 x 1280 until set.
    virtual void SetDesignSize(Vector2 design) = 0;
    virtual Vector2 DesignSize() const = 0;

    // Input since the last call, in design space. Headless: none.
    virtual std::vector<BackendEvent> PollEvents() = 0;
    // Clears the output (black bars included) and draws the list.
    virtual void Render(const DrawList& list) = 0;
    // Shows the rendered frame (window). Pacing is the caller's (FramePacer).
    virtual void Present() = 0;
    // Sleeps until an event is waiting or `seconds` have passed (headless:
    // the time only). Events stay queued for PollEvents.
    virtual void WaitForEvent(double seconds) = 0;
    // Any thread: ends a WaitForEvent early (work was handed to the main thread).
    virtual void WakeUp() {}
    // The frame drawn by the last Render; call before Present for a window.
    virtual PixelImage ReadPixels() = 0;
    bool SaveScreenshot(const std::filesystem::path& file) { return ReadPixels().SavePng(file); }

    // The mapping of the last Render (output pixels <-> design units).
    virtual const Letterbox& Mapping() const = 0;
    // Sprites that do not come from the image folders (made or downloaded).
    virtual void AddImage(const std::string& sprite, const PixelImage& image) = 0;
    virtual void AddImage(const std::string& sprite, const std::vector<std::uint8_t>& encodedBytes) = 0;
    // False when the font was not found and text is drawn as boxes.
    virtual bool HasFont() const = 0;
    // On-screen keyboards and IMEs listen only while a text field has focus.
    virtual void SetTextInput(bool /*active*/) {}
    virtual bool IsHeadless() const = 0;
    // The desktop's clipboard in a window; headless, one of this process.
    virtual Clipboard& GetClipboard() { return _memoryClipboard; }

private:
    MemoryClipboard _memoryClipboard;
};

}  // namespace Engine
