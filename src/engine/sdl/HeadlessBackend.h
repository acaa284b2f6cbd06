#pragma once
#include <memory>

#include "engine/sdl/Backend.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlLibrary.h"
#include "engine/sdl/SdlRenderer.h"

namespace Engine {

// Draws into an RGBA surface with SDL's software renderer; needs neither a
// display nor SDL's video subsystem. Identical input gives identical pixels.
class HeadlessBackend : public Backend {
public:
    HeadlessBackend(int width, int height, const RendererOptions& options);

    std::vector<BackendEvent> PollEvents() override { return {}; }
    void Render(const DrawList& list) override { _drawer->Draw(list); }
    // Flushes SDL's queued drawing into the surface.
    void Present() override { SDL_RenderPresent(_renderer.get()); }
    // Nothing can arrive: the time passes.
    void WaitForEvent(double seconds) override;
    PixelImage ReadPixels() override;
    const Letterbox& Mapping() const override { return _drawer->Mapping(); }
    Vector2 OutputSize() const override;
    void SetDesignSize(Vector2 design) override { _drawer->SetDesignSize(design); }
    Vector2 DesignSize() const override { return _drawer->DesignSize(); }
    void AddImage(const std::string& sprite, const PixelImage& image) override { _drawer->Images().Add(sprite, image); }
    void AddImage(const std::string& sprite, const std::vector<std::uint8_t>& bytes) override {
        _drawer->Images().Add(sprite, bytes);
    }
    bool HasFont() const override { return _drawer->HasFont(); }
    bool IsHeadless() const override { return true; }

private:
    // Declared in the order they are made; destroyed in reverse.
    std::shared_ptr<SdlLibrary> _library;
    SurfacePtr _surface;
    RendererPtr _renderer;
    std::unique_ptr<SdlRenderer> _drawer;
};

}  // namespace Engine
