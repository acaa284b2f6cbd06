#pragma once
#include <string>

namespace Engine {

// How a texture keeps its pixels. The names are part of request cache keys.
enum class TextureFormat {
    RGBA32,  // 8 bits of red, green, blue and alpha
    RGB24,   // 8 bits of red, green and blue: always opaque
    Alpha8,  // coverage only: drawn as white of that alpha
};

std::string TextureFormatName(TextureFormat format);
int BytesPerPixel(TextureFormat format);

}  // namespace Engine
