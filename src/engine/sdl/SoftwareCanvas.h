#pragma once
#include <SDL.h>

#include <optional>

namespace Engine {

// Fills upright rectangles, square or rounded, opaque or translucent,
// straight into a 32-bit surface, one horizontal span per row. SDL's own
// fill streams its stores past the cache and mixes them with plain stores
// at the ends of each row: 60-pixel cells cost ten times more per pixel than
// a full-screen fill, and the corners' triangles cost more again.
class SoftwareCanvas {
public:
    // Nothing when the surface is not 32 bits with 8-bit channels.
    static std::optional<SoftwareCanvas> For(SDL_Surface* surface);

    // `rect` in pixels; its corners rounded by `radius` pixels; nothing
    // outside `clip`. Translucent colours blend as SDL_BLENDMODE_BLEND does.
    void Fill(const SDL_FRect& rect, float radius, SDL_Color color, const SDL_Rect& clip) const;

private:
    explicit SoftwareCanvas(SDL_Surface* surface) : _surface(surface) {}
    void FillSpan(Uint32* row, int count, SDL_Color color, Uint32 packed) const;

    SDL_Surface* _surface;
};

}  // namespace Engine
