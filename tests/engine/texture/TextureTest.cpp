/*
 * Covers making textures from RGBA pictures: resampling to a requested size, storage in each
 * tested format, and lookup by name. Row builds pictures one pixel high, so expected values can be
 * worked out along a single axis. The last test follows ownership, where a name resolves while a
 * texture or a sprite using it is held.
 */
#include "engine/texture/Texture.h"

#include <gtest/gtest.h>

#include "engine/texture/Sprite.h"

namespace Engine {
namespace {

RgbaImage Row(std::initializer_list<std::array<std::uint8_t, 4>> pixels) {
    RgbaImage image{static_cast<int>(pixels.size()), 1, {}};
    for (const auto& p : pixels) image.rgba.insert(image.rgba.end(), p.begin(), p.end());
    return image;
}

// Turns a colour back into 0 to 255 channels so that whole rows compare exactly, rounding
// included.
std::array<int, 4> Bytes(Color c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

TEST(TextureTest, StretchingAveragesWhatItCoversAndClearPixelsDoNotDarkenColours) {
    // Worked values: 0 and 255 average to 127.5, stored as 128. In the red case colour is weighted
    // by alpha, so the clear pixel adds no black and just halves the alpha. For three into two,
    // each output covers 1.5 inputs: (0 + 90 / 2) / 1.5 = 30 and (90 / 2 + 180) / 1.5 = 150.
    // Doubling samples at -0.25, 0.25, 0.75 and 1.25, where the outer two clamp to the end pixels.
    const struct {
        const char* what;
        RgbaImage picture;
        Vector2Int size;
        std::vector<std::array<int, 4>> expected;  // the texture's row 0, left to right
    } cases[] = {
        {"halved: pairs averaged",
         Row({{0, 0, 0, 255}, {255, 255, 255, 255}, {200, 0, 0, 255}, {0, 0, 100, 255}}),
         {2, 1},
         {{128, 128, 128, 255}, {100, 0, 50, 255}}},
        {"red beside a clear pixel stays red, half covered",
         Row({{255, 0, 0, 255}, {0, 0, 0, 0}}),
         {1, 1},
         {{255, 0, 0, 128}}},
        {"three into two: by how much each covers",
         Row({{0, 0, 0, 255}, {90, 90, 90, 255}, {180, 180, 180, 255}}),
         {2, 1},
         {{30, 30, 30, 255}, {150, 150, 150, 255}}},
        {"doubled: the ends kept, the middle blended",
         Row({{0, 0, 0, 255}, {200, 200, 200, 255}}),
         {4, 1},
         {{0, 0, 0, 255}, {50, 50, 50, 255}, {150, 150, 150, 255}, {200, 200, 200, 255}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto texture = Texture::Create(c.picture, c.size, TextureFormat::RGBA32);
        ASSERT_TRUE(texture);
        ASSERT_EQ(texture->width(), c.size.x);
        std::vector<std::array<int, 4>> row;
        for (int x = 0; x < texture->width(); ++x) row.push_back(Bytes(texture->GetPixel(x, 0)));
        EXPECT_EQ(row, c.expected);
    }
}

TEST(TextureTest, FormatsKeepWhatTheyHoldAndReadBackAsRgba) {
    // The first pixel is partly transparent, so losing alpha shows: RGB24 reads it back as 255,
    // while Alpha8 keeps the 40 and reads colour back as white.
    const RgbaImage picture = Row({{10, 20, 30, 40}, {250, 240, 230, 255}});
    const struct {
        TextureFormat format;
        std::vector<std::uint8_t> raw;
        std::vector<std::uint8_t> rgba;
    } cases[] = {
        {TextureFormat::RGBA32, {10, 20, 30, 40, 250, 240, 230, 255}, {10, 20, 30, 40, 250, 240, 230, 255}},
        {TextureFormat::RGB24, {10, 20, 30, 250, 240, 230}, {10, 20, 30, 255, 250, 240, 230, 255}},
        {TextureFormat::Alpha8, {40, 255}, {255, 255, 255, 40, 255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TextureFormatName(c.format));
        const auto texture = Texture::Create(picture, {2, 1}, c.format);
        ASSERT_TRUE(texture);
        EXPECT_EQ(std::vector<std::uint8_t>(texture->RawData().begin(), texture->RawData().end()), c.raw);
        EXPECT_EQ(texture->ToRgba().rgba, c.rgba);
    }
}

TEST(TextureTest, DrawableByNameWhileAliveAndNotMadeFromNothing) {
    const RgbaImage dot = Row({{1, 2, 3, 4}});
    auto texture = Texture::Create(dot, {1, 1}, TextureFormat::RGBA32);
    ASSERT_TRUE(texture);
    // A copy of the name, since it is used after the texture itself is gone.
    const std::string name = texture->Name();
    EXPECT_EQ(Texture::Find(name), texture);
    // The same picture and size still give a separate texture with its own name.
    EXPECT_NE(Texture::Create(dot, {1, 1}, TextureFormat::RGBA32)->Name(), name);
    // A sprite keeps its texture, and so its name, alive.
    auto sprite = Sprite::Create(texture, {0, 0, 1, 1}, {0.5f, 0.5f});
    texture.reset();
    EXPECT_EQ(Texture::Find(name), sprite->texture());
    // The sprite was the last owner, so the lookup must come back empty: finding by name does not
    // itself keep a texture alive.
    sprite.reset();
    EXPECT_FALSE(Texture::Find(name));

    EXPECT_FALSE(Texture::Create(dot, {0, 4}, TextureFormat::RGBA32));
    EXPECT_FALSE(Texture::Create(dot, {4, -1}, TextureFormat::RGBA32));
    EXPECT_FALSE(Texture::Create(RgbaImage{}, {4, 4}, TextureFormat::RGBA32));
    // A 2 x 2 picture needs 16 bytes and this one has 3, so Create must refuse it instead of
    // reading past the end.
    EXPECT_FALSE(Texture::Create(RgbaImage{2, 2, {1, 2, 3}}, {4, 4}, TextureFormat::RGBA32));  // short of pixels
}

}  // namespace
}  // namespace Engine
