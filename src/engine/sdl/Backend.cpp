/*
 * Lets callers pick a window or an offscreen surface while seeing only the Backend interface;
 * exceptions from either constructor pass straight through to them.
 */
#include "engine/sdl/Backend.h"

#include "engine/sdl/HeadlessBackend.h"
#include "engine/sdl/WindowBackend.h"

namespace Engine {

std::unique_ptr<Backend> Backend::OpenWindow(const WindowOptions& window, const RendererOptions& renderer) {
    return std::make_unique<WindowBackend>(window, renderer);
}

std::unique_ptr<Backend> Backend::OpenHeadless(int width, int height, const RendererOptions& renderer) {
    return std::make_unique<HeadlessBackend>(width, height, renderer);
}

}  // namespace Engine
