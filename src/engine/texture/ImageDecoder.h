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

// Turns image file bytes (PNG and JPEG) into pixels. No renderer is
// involved, so any code may decode, headless too. The bytes may come from
// anywhere, so a picture wider or taller than the limit is refused from its
// header, before anything is allocated for it: a few hundred bytes can claim
// 60000 x 60000 pixels.
class ImageDecoder {
public:
    // 4096 x 4096 is 64 MiB of RGBA, already more than any texture we draw.
    static constexpr int MAX_SIDE = 4096;

    explicit ImageDecoder(int maxSide = MAX_SIDE) : _maxSide(maxSide) {}
    virtual ~ImageDecoder() = default;

    int MaxSide() const { return _maxSide; }
    // Nothing when the bytes are not an image the decoder knows, or when the
    // picture is past MaxSide() either way.
    virtual std::optional<RgbaImage> Decode(std::span<const std::uint8_t> bytes) const = 0;

private:
    int _maxSide;
};

}  // namespace Engine
