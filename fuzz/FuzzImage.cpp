// A downloaded picture: its header read, then decoded by SDL_image within a
// small limit (so a run stays fast). Whatever is decoded must be the size its
// header claimed and within the limit, or the size check before decoding
// could be fooled.
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "engine/texture/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int LIMIT = 256;
    const std::span<const uint8_t> bytes(data, size);
    const auto header = Engine::ImageHeader::Read(bytes);
    if (header && (header->size.x <= 0 || header->size.y <= 0)) BrixoFuzz::Broken("a header without a size");
    const auto image = Engine::SdlImageDecoder(LIMIT).Decode(bytes);
    if (!image) return 0;
    if (!header) BrixoFuzz::Broken("decoded bytes without a header");
    if (image->width != header->size.x || image->height != header->size.y)
        BrixoFuzz::Broken("decoded to another size than the header says");
    if (image->width > LIMIT || image->height > LIMIT) BrixoFuzz::Broken("decoded past the limit");
    if (image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4)
        BrixoFuzz::Broken("pixels that do not fill the picture");
    return 0;
}
