#include "engine/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CraftedPng.h"
#include "engine/sdl/SdlHandles.h"

namespace Engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A real file of `width` x `height` from SDL's own encoders, green with a
// red block in the top left corner (a whole JPEG block, so it stays red),
// written to memory.
Bytes Encode(int width, int height, const std::function<int(SDL_Surface*, SDL_RWops*)>& save) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    EXPECT_TRUE(surface);
    if (!surface) return {};
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 0, 255, 0, 255));
    const SDL_Rect corner{0, 0, std::min(width, 8), std::min(height, 8)};
    SDL_FillRect(surface.get(), &corner, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    Bytes bytes(static_cast<size_t>(width) * height * 4 + 4096);
    SDL_RWops* memory = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(save(surface.get(), memory), 0) << SDL_GetError();
    bytes.resize(static_cast<size_t>(SDL_RWtell(memory)));
    SDL_RWclose(memory);
    return bytes;
}

Bytes Png(int width, int height) {
    return Encode(width, height, [](SDL_Surface* s, SDL_RWops* out) { return IMG_SavePNG_RW(s, out, 0); });
}
Bytes Jpeg(int width, int height) {
    return Encode(width, height, [](SDL_Surface* s, SDL_RWops* out) { return IMG_SaveJPG_RW(s, out, 0, 95); });
}
Bytes Bmp(int width, int height) {
    return Encode(width, height, [](SDL_Surface* s, SDL_RWops* out) { return SDL_SaveBMP_RW(s, out, 0); });
}

// Pictures from outside are decoded only when the header reader knows their
// kind and their size is within the limit, and then to that very size.
TEST(SdlImageDecoderTest, DecodesPngAndJpegWithinTheLimitAndRefusesTheRestBeforeDecoding) {
    const SdlImageDecoder decoder;
    ASSERT_EQ(decoder.MaxSide(), 4096);
    const struct {
        const char* what;
        Bytes bytes;
        int maxSide;
        bool decoded;
        int width, height;
    } cases[] = {
        {"a PNG", Png(30, 20), 4096, true, 30, 20},
        {"a JPEG", Jpeg(40, 30), 4096, true, 40, 30},
        {"a PNG as wide as the limit", Png(4096, 1), 4096, true, 4096, 1},
        {"a PNG a pixel wider", Png(4097, 1), 4096, false, 0, 0},
        {"a PNG a pixel taller", Png(1, 4097), 4096, false, 0, 0},
        {"a JPEG past a lower limit", Jpeg(40, 30), 32, false, 0, 0},
        {"a tiny PNG claiming 60000 x 60000", BrixoTest::PngDeclaring(60000, 60000), 4096, false, 0, 0},
        {"a tiny PNG claiming 60000 x 1", BrixoTest::PngDeclaring(60000, 1), 4096, false, 0, 0},
        // SDL_image reads BMP, but that is not a kind we take from outside.
        {"a BMP", Bmp(8, 8), 4096, false, 0, 0},
        {"words", Bytes{'n', 'o', 'p', 'e'}, 4096, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.empty());
        const auto image = SdlImageDecoder(c.maxSide).Decode(c.bytes);
        EXPECT_EQ(image.has_value(), c.decoded);
        if (!image || !c.decoded) continue;
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        ASSERT_EQ(image->rgba.size(), static_cast<size_t>(c.width) * c.height * 4);
        // The first pixel red, the last green (JPEG roughly).
        EXPECT_GT(image->rgba[0], 150);
        EXPECT_LT(image->rgba[1], 110);
        EXPECT_GT(image->rgba[image->rgba.size() - 3], 200);
        EXPECT_EQ(image->rgba[image->rgba.size() - 1], 255);
    }
}

}  // namespace
}  // namespace Engine
