#pragma once
#include <string>

namespace Engine {

// The desktop window. The size is in screen points; on HiDPI screens the
// drawable has more pixels and the renderer uses all of them.
struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;  // desktop-resolution fullscreen
    bool vsync = true;        // else (or when vsync is unavailable) Present caps at 60 fps
    std::string title = "Brixo";
};

}  // namespace Engine
