/*
 * A backend that draws into memory. The constructor builds library, surface, software renderer and
 * drawer in that order, each resting on the one before, and throws if the size is not positive or
 * SDL fails. Drawing and reading back then go through the drawer.
 */
#include "engine/sdl/HeadlessBackend.h"

#include <chrono>
#include <thread>

#include <stdexcept>
#include <string>

namespace Engine {

void HeadlessBackend::WaitForEvent(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

HeadlessBackend::HeadlessBackend(int width, int height, const RendererOptions& options)
    : _library(SdlLibrary::Acquire(0)) {
    if (width <= 0 || height <= 0) throw std::runtime_error("Headless output needs a positive size");
    _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!_surface) throw std::runtime_error(std::string("Cannot make the offscreen surface: ") + SDL_GetError());
    _renderer.reset(SDL_CreateSoftwareRenderer(_surface.get()));
    if (!_renderer) throw std::runtime_error(std::string("Cannot make the software renderer: ") + SDL_GetError());
    SdlRenderer::SoftwareTarget target;
    // The raw pointer stays valid because the surface is declared before the drawer and so
    // outlives it. Without `directFills` the target stays empty.
    if (options.directFills) target = [surface = _surface.get()] { return surface; };
    _drawer = std::make_unique<SdlRenderer>(_renderer.get(), options, std::move(target));
}

Vector2 HeadlessBackend::OutputSize() const {
    return {static_cast<float>(_surface->w), static_cast<float>(_surface->h)};
}

PixelImage HeadlessBackend::ReadPixels() { return _drawer->ReadPixels(); }

}  // namespace Engine
