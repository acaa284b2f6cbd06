#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/texture/ImageDecoder.h"
#include "engine/texture/TextureFormat.h"
#include "engine/texture/Vector2Int.h"

namespace Engine {

// Pixels of a fixed size and format, with no mip chain (these pictures are
// drawn at about their own size). Made whole and never changed afterwards,
// so a renderer may upload one the first time it draws it and keep that.
// Every live texture can be drawn by its Name() as an Image's sprite.
class Texture {
    struct Token {};

public:
    // `picture` stretched over `size` and kept in `format`. Null when the
    // size is not positive or the picture is empty.
    static std::shared_ptr<Texture> Create(const RgbaImage& picture, Vector2Int size, TextureFormat format);
    // The live texture of that name, or null (never made, or gone).
    static std::shared_ptr<const Texture> Find(const std::string& name);

    Texture(Token, Vector2Int size, TextureFormat format, std::vector<std::uint8_t> pixels);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int width() const { return _size.x; }
    int height() const { return _size.y; }
    TextureFormat format() const { return _format; }
    int mipmapCount() const { return 1; }
    const std::string& Name() const { return _name; }

    // Rows top first, BytesPerPixel(format) bytes a pixel.
    std::span<const std::uint8_t> RawData() const { return _pixels; }
    // RGB24 reads as opaque, Alpha8 as white of its alpha.
    Color GetPixel(int x, int y) const;
    // The whole texture as RGBA rows, for a renderer to upload.
    RgbaImage ToRgba() const;

private:
    Vector2Int _size;
    TextureFormat _format;
    std::vector<std::uint8_t> _pixels;
    std::string _name;
};

}  // namespace Engine
