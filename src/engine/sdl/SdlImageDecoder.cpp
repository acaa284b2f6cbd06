/*
 * Decodes PNG or JPEG bytes into tightly packed RGBA rows, giving nothing on any failure. The
 * header is read first, so a picture over the side limit is refused before memory is spent on its
 * pixels.
 */
#include "engine/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

#include "engine/sdl/SdlHandles.h"
#include "engine/texture/ImageHeader.h"

namespace Engine {

std::optional<RgbaImage> SdlImageDecoder::Decode(std::span<const std::uint8_t> bytes) const {
    // SDL takes the length as an int, so a longer buffer would be cut by the cast below.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    const auto header = ImageHeader::Read(bytes);
    if (!header || header->size.x > MaxSide() || header->size.y > MaxSide()) return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The kind the header names, never a guess by SDL_image from the bytes.
    SurfacePtr loaded(header->kind == ImageHeader::Kind::Png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream));
    // The loaders leave the stream open, so it is closed here whether or not they succeeded.
    SDL_RWclose(stream);
    if (!loaded) return std::nullopt;
    // What was decoded is what the header said, or the check above meant nothing.
    if (loaded->w != header->size.x || loaded->h != header->size.y) return std::nullopt;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) return std::nullopt;
    RgbaImage image{converted->w, converted->h, {}};
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    SDL_LockSurface(converted.get());
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.rgba.data() + static_cast<size_t>(y) * image.width * 4,
                    static_cast<const std::uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch,
                    static_cast<size_t>(image.width) * 4);
    SDL_UnlockSurface(converted.get());
    return image;
}

}  // namespace Engine
