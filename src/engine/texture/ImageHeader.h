#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "engine/texture/Vector2Int.h"

namespace Engine {

// What a picture file says about itself before any pixel is decoded: its
// kind and size. Read from the first bytes only, so a file that claims a
// huge size can be turned away before the decoder allocates for it. PNG and
// JPEG are the kinds we take; anything else reads as nothing.
struct ImageHeader {
    enum class Kind { Png, Jpeg };

    Kind kind = Kind::Png;
    Vector2Int size;

    // Nothing unless the bytes begin as a PNG or JPEG whose size is known
    // and not zero; a PNG must also hold every chunk it declares, up to IEND.
    static std::optional<ImageHeader> Read(std::span<const std::uint8_t> bytes);
};

}  // namespace Engine
