#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// The desktop window. The size is in screen points; on HiDPI screens the
// drawable has more pixels and the renderer uses all of them.
struct WindowOptions {
    // Auto: the GPU's renderer, unless its OpenGL is one of Mesa's software
    // rasterisers; then SDL's own software renderer, which is far cheaper.
    // SDL_RENDER_DRIVER, when set, chooses instead (SDL's own rule).
    enum class Renderer { Auto, Software, Accelerated };

    int width = 540;
    int height = 960;
    bool fullscreen = false;  // desktop-resolution fullscreen
    bool vsync = true;        // else (or when vsync is unavailable) Present caps at 60 fps
    Renderer renderer = Renderer::Auto;
    // Auto: where the OpenGL renderer found on this display is remembered
    // (empty: nowhere, every start waits for the probe).
    std::filesystem::path rendererCache;
    std::string title = "Brixo";
};

}  // namespace Engine
