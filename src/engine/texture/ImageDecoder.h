#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

// A decoded picture: 8-bit RGBA rows, top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4
};

// Turns image file bytes (PNG and whatever else the backend reads) into
// pixels. No renderer is involved, so any code may decode, headless too.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // Nothing when the bytes are not an image the decoder knows.
    virtual std::optional<RgbaImage> Decode(std::span<const std::uint8_t> bytes) const = 0;
};

}  // namespace Engine
