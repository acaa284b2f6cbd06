#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Whether an OpenGL renderer is really a GPU. Without one (Xvfb, many VMs)
// Mesa answers with its software rasterisers, and SDL's "opengl" renderer
// on them costs ten times the CPU of SDL's own software renderer, with
// thirty extra threads and a hundred megabytes.
class SoftwareGl {
public:
    // GL_RENDERER of the context current on this thread; empty without one.
    static std::string CurrentRenderer();
    // llvmpipe, softpipe or swrast, in any case: "llvmpipe (LLVM 15.0.6, 256 bits)".
    static bool IsSoftware(std::string_view glRenderer);
};

}  // namespace Engine
