/*
 * Holds a picture as one unpadded RGBA buffer and moves it to and from image files through
 * temporary SDL surfaces. At and Set use the same offset formula and convert between Color and
 * bytes; callers must keep x and y inside the picture.
 */
#include "engine/sdl/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/Log.h"
#include "engine/sdl/SdlHandles.h"

namespace Engine {

PixelImage::PixelImage(int w, int h, Color fill) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Set(x, y, fill);
}

Color PixelImage::At(int x, int y) const {
    // With a width of 10, pixel (3, 2) starts at (2 * 10 + 3) * 4 = 92. The cast makes the product
    // size_t, so large pictures do not overflow int.
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return Color::FromBytes(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

void PixelImage::Set(int x, int y, Color color) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    rgba[i] = Color::ToByte(color.r);
    rgba[i + 1] = Color::ToByte(color.g);
    rgba[i + 2] = Color::ToByte(color.b);
    rgba[i + 3] = Color::ToByte(color.a);
}

bool PixelImage::SavePng(const std::filesystem::path& file) const {
    if (Empty()) {
        Log::Error("Cannot save an empty image to " + file.string());
        return false;
    }
    // SDL only reads from the buffer here, despite the non-const pointer.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                          width * 4, SDL_PIXELFORMAT_RGBA32));
    // SDL_image reports through SDL's own error text, so one SDL_GetError serves both failures.
    if (!surface || IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        Log::Error("Cannot write PNG " + file.string() + ": " + SDL_GetError());
        return false;
    }
    return true;
}

std::optional<PixelImage> PixelImage::LoadPng(const std::filesystem::path& file) {
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    if (!loaded) return std::nullopt;
    // Whatever layout the file decodes to, the copy below can then rely on four bytes per pixel in
    // RGBA order.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) return std::nullopt;
    PixelImage image;
    image.width = converted->w;
    image.height = converted->h;
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    SDL_LockSurface(converted.get());
    for (int y = 0; y < image.height; ++y) {
        // Copied row by row because the surface's pitch may be larger than width * 4, while this
        // buffer has no padding.
        std::memcpy(image.rgba.data() + static_cast<size_t>(y) * image.width * 4,
                    static_cast<const std::uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch,
                    static_cast<size_t>(image.width) * 4);
    }
    SDL_UnlockSurface(converted.get());
    return image;
}

}  // namespace Engine
