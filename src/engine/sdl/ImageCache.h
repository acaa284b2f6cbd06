#pragma once
#include <SDL.h>

#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sdl/PixelImage.h"
#include "engine/sdl/SdlHandles.h"

namespace Engine {

// Sprite name -> texture, loaded through SDL_image on first use from the
// image folders ("name", then "name.png", in each folder in order). A name
// that loads nowhere gets a checkered placeholder and one log line.
class ImageCache {
public:
    ImageCache(SDL_Renderer* renderer, std::vector<std::filesystem::path> folders);

    // Never null: a missing image gives the placeholder.
    SDL_Texture* Get(const std::string& name);
    bool IsMissing(const std::string& name) const { return _missing.contains(name); }
    // Every pixel fully opaque: such images may be copied without blending.
    bool IsOpaque(SDL_Texture* texture) const { return _opaque.contains(texture); }
    // Registers (or replaces) an image made in memory, e.g. downloaded bytes.
    void Add(const std::string& name, const PixelImage& image);
    void Add(const std::string& name, const std::vector<std::uint8_t>& encodedBytes);

private:
    SDL_Texture* Load(const std::string& name);
    SDL_Texture* Keep(const std::string& name, SDL_Surface* surface);
    SDL_Texture* Placeholder();

    SDL_Renderer* _renderer;
    std::vector<std::filesystem::path> _folders;
    std::unordered_map<std::string, TexturePtr> _textures;
    std::set<std::string> _missing;
    std::set<SDL_Texture*> _opaque;
    TexturePtr _placeholder;
};

}  // namespace Engine
