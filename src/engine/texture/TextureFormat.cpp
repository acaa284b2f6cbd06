/*
 * Gives each format its name and its bytes per pixel in a plain switch; a value outside the enum
 * ends up as "Unknown" and 4 bytes.
 */
#include "engine/texture/TextureFormat.h"

namespace Engine {

std::string TextureFormatName(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA32: return "RGBA32";
        case TextureFormat::RGB24: return "RGB24";
        case TextureFormat::Alpha8: return "Alpha8";
    }
    return "Unknown";
}

int BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA32: return 4;
        case TextureFormat::RGB24: return 3;
        case TextureFormat::Alpha8: return 1;
    }
    return 4;
}

}  // namespace Engine
