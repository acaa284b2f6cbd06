#pragma once
#include <SDL.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/sdl/ImageCache.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/RendererOptions.h"
#include "engine/sdl/SoftwareCanvas.h"
#include "engine/sdl/TextCache.h"
#include "engine/ui/DrawList.h"

namespace Engine {

// Draws a DrawList with an SDL_Renderer (window or software surface alike):
// letterboxed design space, black bars, everything as SDL_RenderGeometry.
class SdlRenderer {
public:
    // The surface a software renderer draws into, asked again each frame
    // (a window's surface changes when it is resized).
    using SoftwareTarget = std::function<SDL_Surface*()>;

    // The renderer is borrowed; it must outlive this object. With a software
    // target, plain and rounded rectangles are written into it directly.
    SdlRenderer(SDL_Renderer* renderer, const RendererOptions& options, SoftwareTarget target = {});

    // Clears the whole output and draws the list into the current target.
    void Draw(const DrawList& list);

    // What the target holds now, whole output.
    PixelImage ReadPixels() const;

    const Letterbox& Mapping() const { return _letterbox; }
    // The design area the coming frames are drawn in (portrait by default).
    void SetDesignSize(Vector2 design) { _design = design; }
    Vector2 DesignSize() const { return _design; }
    ImageCache& Images() { return _images; }
    const TextCache& Texts() const { return _texts; }
    bool HasFont() const { return _texts.HasFont(); }

private:
    void FillQuad(const std::array<Vector2, 4>& pixels, Color color);
    void FillRounded(const std::array<Vector2, 4>& pixels, float radiusPixels, Color color);
    void FillRoundedRect(const SDL_FRect& rect, float radius, int segments, Color color);
    bool CoversOutput(const DrawList& list, int width, int height) const;
    void Textured(SDL_Texture* texture, bool opaque, const std::array<Vector2, 4>& pixels, Color color);
    void DrawText(const DrawCommand& command, const std::array<Vector2, 4>& pixels);
    void DrawFallbackText(const DrawCommand& command, const std::array<Vector2, 4>& pixels, int pixelSize);
    void PushClip(const std::array<Vector2, 4>& pixels);
    void PopClip();
    void ApplyClip();

    bool FillDirect(const SDL_FRect& rect, float radius, SDL_Color color);

    SDL_Renderer* _renderer;
    SoftwareTarget _target;
    std::optional<SoftwareCanvas> _canvas;  // this frame's, when there is a software target
    Letterbox _letterbox;
    Vector2 _design{Letterbox::DESIGN_WIDTH, Letterbox::DESIGN_HEIGHT};
    ImageCache _images;
    TextCache _texts;
    std::vector<SDL_Rect> _clips;
    std::vector<SDL_Vertex> _vertices;  // reused between calls
    std::vector<int> _indices;
    bool _warnedPop = false;
};

}  // namespace Engine
