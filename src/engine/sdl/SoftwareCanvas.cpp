/*
 * Writes square or rounded rectangles straight into the pixels of a 32-bit SDL surface. A canvas
 * can only be obtained through For, and the fill code relies on its format check when it steps
 * through pixels as Uint32 and channels as whole bytes. Fill cuts the rectangle into one span per
 * row, and FillSpan stores or blends each span.
 */
#include "engine/sdl/SoftwareCanvas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

std::optional<SoftwareCanvas> SoftwareCanvas::For(SDL_Surface* surface) {
    // A surface that needs locking is refused because nothing here locks it before writing.
    if (!surface || !surface->pixels || SDL_MUSTLOCK(surface)) return std::nullopt;
    const SDL_PixelFormat* f = surface->format;
    if (f->BytesPerPixel != 4 || f->Rloss || f->Gloss || f->Bloss || (f->Amask && f->Aloss)) return std::nullopt;
    return SoftwareCanvas(surface);
}

void SoftwareCanvas::Fill(const SDL_FRect& rect, float radius, SDL_Color color, const SDL_Rect& clip) const {
    if (color.a == 0) return;
    SDL_Rect bounds{0, 0, _surface->w, _surface->h};
    SDL_IntersectRect(&bounds, &clip, &bounds);
    // Capped at half the shorter side, so opposite corners cannot overlap: a 60 x 20 rectangle
    // with radius 15 gets 10.
    const float r = std::clamp(radius, 0.f, std::min(rect.w, rect.h) / 2);
    // A pixel is inside when its centre is: edges round to the nearest pixel.
    const int top = std::max(bounds.y, static_cast<int>(std::lround(rect.y)));
    const int bottom = std::min(bounds.y + bounds.h, static_cast<int>(std::lround(rect.y + rect.h)));
    const Uint32 packed = SDL_MapRGBA(_surface->format, color.r, color.g, color.b, color.a);
    auto* pixels = static_cast<Uint8*>(_surface->pixels);
    for (int y = top; y < bottom; ++y) {
        const float centre = static_cast<float>(y) + 0.5f;
        // How far the row's ends pull in inside a rounded corner.
        const float depth = std::max(rect.y + r - centre, centre - (rect.y + rect.h - r));
        // For radius 10 and a rectangle starting at y 0, row 0 has centre 0.5 and depth 9.5, so
        // each end pulls in by 10 - sqrt(9.75), about 6.9 pixels. Between the corners depth is not
        // positive and the row has full width.
        const float inset = depth > 0 ? r - std::sqrt(std::max(0.f, r * r - depth * depth)) : 0.f;
        const int left = std::max(bounds.x, static_cast<int>(std::lround(rect.x + inset)));
        const int right = std::min(bounds.x + bounds.w, static_cast<int>(std::lround(rect.x + rect.w - inset)));
        if (right <= left) continue;
        // The pitch counts bytes, so the row offset is added before the cast and `left` after it.
        auto* row = reinterpret_cast<Uint32*>(pixels + static_cast<std::ptrdiff_t>(y) * _surface->pitch) + left;
        FillSpan(row, right - left, color, packed);
    }
}

void SoftwareCanvas::FillSpan(Uint32* row, int count, SDL_Color color, Uint32 packed) const {
    if (color.a == 255) {
        std::fill_n(row, count, packed);
        return;
    }
    // dst = src * a + dst * (1 - a), per channel; alpha = a + dstA * (1 - a).
    const SDL_PixelFormat* f = _surface->format;
    const Uint32 rs = f->Rshift, gs = f->Gshift, bs = f->Bshift, as = f->Ashift;
    const bool alpha = f->Amask != 0;
    const Uint32 a = color.a;
    const Uint32 keep = 255 - a;
    const Uint32 sr = color.r * a, sg = color.g * a, sb = color.b * a;
    auto mix = [&](Uint32 pixel, Uint32 shift, Uint32 weighted) {
        const Uint32 d = (pixel >> shift) & 0xFF;
        // Adding 127 rounds to nearest: source 200 at alpha 128 over 100 gives (25600 + 12700 +
        // 127) / 255 = 150.
        return ((weighted + d * keep + 127) / 255) << shift;
    };
    for (int i = 0; i < count; ++i) {
        const Uint32 p = row[i];
        Uint32 out = mix(p, rs, sr) | mix(p, gs, sg) | mix(p, bs, sb);
        // Weighting alpha as a source of 255 keeps an opaque destination at 255.
        if (alpha) out |= mix(p, as, 255 * a);
        row[i] = out;
    }
}

}  // namespace Engine
