/*
 * Maps sprite names to textures, loading each on first request and keeping it. Get tries the
 * loaded textures, then the known misses, then Load; files, run-time textures and added images all
 * end in Keep, which uploads them and updates the three records together: textures, missing names
 * and opaque textures.
 */
#include "engine/sdl/ImageCache.h"

#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/texture/Texture.h"

namespace Engine {

namespace {

// A format without alpha needs no scan. Others are converted to RGBA32, where byte 3 of each pixel
// is alpha on any machine, and the scan stops at the first value below 255. A failed conversion
// answers false, so the image is merely blended.
bool IsOpaqueSurface(SDL_Surface* surface) {
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) return true;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return false;
    SDL_LockSurface(rgba.get());
    bool opaque = true;
    for (int y = 0; y < rgba->h && opaque; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w && opaque; ++x) opaque = row[x * 4 + 3] == 255;
    }
    SDL_UnlockSurface(rgba.get());
    return opaque;
}

}  // namespace

ImageCache::ImageCache(SDL_Renderer* renderer, std::vector<std::filesystem::path> folders)
    : _renderer(renderer), _folders(std::move(folders)) {}

SDL_Texture* ImageCache::Get(const std::string& name) {
    if (auto it = _textures.find(name); it != _textures.end()) return it->second.get();
    // Keeps a missing sprite from searching the folders and logging again on each request.
    if (_missing.contains(name)) return Placeholder();
    if (SDL_Texture* texture = Load(name)) return texture;
    _missing.insert(name);
    Log::Warning("Image not found: \"" + name + "\"; drawing a placeholder");
    return Placeholder();
}

void ImageCache::Add(const std::string& name, const PixelImage& image) {
    if (image.Empty()) return;
    // The surface borrows the image's pixels without copying them, so it must not outlive `image`;
    // Keep only reads it while uploading.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                          image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (surface) Keep(name, surface.get());
}

void ImageCache::Add(const std::string& name, const std::vector<std::uint8_t>& encodedBytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(encodedBytes.data(), static_cast<int>(encodedBytes.size()));
    // The 1 makes SDL_image close the stream, even when decoding fails.
    SurfacePtr surface(IMG_Load_RW(stream, 1));
    if (!surface) {
        Log::Warning("Image \"" + name + "\" could not be decoded: " + IMG_GetError());
        return;
    }
    Keep(name, surface.get());
}

SDL_Texture* ImageCache::Load(const std::string& name) {
    if (name.empty()) return nullptr;
    // A texture made at run time: uploaded here, on the thread that draws.
    if (auto made = Texture::Find(name)) {
        RgbaImage rgba = made->ToRgba();
        PixelImage image;
        image.width = rgba.width;
        image.height = rgba.height;
        image.rgba = std::move(rgba.rgba);
        Add(name, image);
        // Add returns nothing, so the map tells whether the upload worked; if not, the folders are
        // tried.
        if (auto it = _textures.find(name); it != _textures.end()) return it->second.get();
    }
    for (const auto& folder : _folders) {
        for (const auto& file : {folder / name, folder / (name + ".png")}) {
            std::error_code error;
            if (!std::filesystem::is_regular_file(file, error)) continue;
            SurfacePtr surface(IMG_Load(file.string().c_str()));
            // A file that cannot be decoded does not end the search; the next candidate gets its
            // turn.
            if (surface) return Keep(name, surface.get());
        }
    }
    return nullptr;
}

SDL_Texture* ImageCache::Keep(const std::string& name, SDL_Surface* surface) {
    TexturePtr texture(SDL_CreateTextureFromSurface(_renderer, surface));
    // Nothing has been changed yet, so an earlier texture of this name stays in use.
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    _missing.erase(name);
    // The old pointer must leave the set before its texture is freed below: a later texture could
    // get the same address and pass for opaque.
    if (auto old = _textures.find(name); old != _textures.end()) _opaque.erase(old->second.get());
    SDL_Texture* raw = texture.get();
    if (IsOpaqueSurface(surface)) _opaque.insert(raw);
    // Replacing an entry destroys the old texture, so pointers Get gave out for this name end
    // here.
    _textures[name] = std::move(texture);
    return raw;
}

SDL_Texture* ImageCache::Placeholder() {
    if (_placeholder) return _placeholder.get();
    // Magenta and black squares: impossible to mistake for real art.
    constexpr int SIZE = 8;
    // Squares of 4 pixels, two by two: (0,0) is magenta, (4,0) black, (4,4) magenta again.
    PixelImage image(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            image.Set(x, y, ((x / 4 + y / 4) % 2 == 0) ? Color{1, 0, 1, 1} : Color{0, 0, 0, 1});
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), SIZE, SIZE, 32, SIZE * 4, SDL_PIXELFORMAT_RGBA32));
    _placeholder.reset(SDL_CreateTextureFromSurface(_renderer, surface.get()));
    // Nearest sampling keeps the squares' edges hard when the 8-pixel image is stretched.
    SDL_SetTextureScaleMode(_placeholder.get(), SDL_ScaleModeNearest);
    return _placeholder.get();
}

}  // namespace Engine
