/*
 * Reads the renderer name from the current OpenGL context and checks such a name against known
 * software rasterisers; an empty name counts as not software.
 */
#include "engine/sdl/SoftwareGl.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>

namespace Engine {

std::string SoftwareGl::CurrentRenderer() {
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // Looked up through SDL at run time, so this code needs no direct link to an OpenGL library.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    const GLubyte* name = getString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool SoftwareGl::IsSoftware(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast"})
        if (lower.find(rasteriser) != std::string::npos) return true;
    return false;
}

}  // namespace Engine
