#pragma once
#include "engine/texture/ImageDecoder.h"

namespace Engine {

// Decodes with SDL_image into plain memory: no renderer and no video
// subsystem needed, so it works on any thread and headless.
class SdlImageDecoder final : public ImageDecoder {
public:
    std::optional<RgbaImage> Decode(std::span<const std::uint8_t> bytes) const override;
};

}  // namespace Engine
