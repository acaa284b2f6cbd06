#pragma once
#include "engine/texture/ImageDecoder.h"

namespace Engine {

// Decodes with SDL_image into plain memory: no renderer and no video
// subsystem needed, so it works on any thread and headless. Only what the
// header reader knows (PNG, JPEG) reaches SDL_image, and only within the
// size limit.
class SdlImageDecoder final : public ImageDecoder {
public:
    using ImageDecoder::ImageDecoder;
    std::optional<RgbaImage> Decode(std::span<const std::uint8_t> bytes) const override;
};

}  // namespace Engine
