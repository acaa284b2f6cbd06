/*
 * Checks how a picture file becomes a texture of a wanted size and format, and sprites cut from
 * it. A request gets the picture's bytes as a content file, decodes them with the ImageDecoder
 * registered in Ref, and ends with a texture or an error text. The tests feed it real PNG bytes,
 * from the package or from a loopback server, and look at pixels, cache keys, stored files and log
 * lines. The decoder has to be registered after the ContentRun is built, because the run's
 * constructor resets Ref.
 */
#include "runtime/requests/TextureRequest.h"

#include "CraftedPng.h"
#include "LoopbackServer.h"
#include "RequestFixture.h"
#include "engine/sdl/PixelImage.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "runtime/requests/Caching.h"
#include "runtime/requests/TextureSize.h"

namespace Libraries {
namespace {

using BrixoTest::LoopbackServer;
using Engine::Color;
using Engine::TextureFormat;

// The tolerance of 0.02 is about five steps of an 8-bit channel (0.02 x 255 = 5.1), which leaves
// room for rounding when colours are stored as bytes and scaled.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f &&
           std::abs(a.a - b.a) < 0.02f;
}

std::string Show(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// Pictures as players' files are: PNG bytes, made by the real encoder.
class TextureRequestTest : public ContentFixture {
protected:
    // 300 x 200: the left half opaque red, the right half half-clear blue.
    std::string Badge() const {
        // The picture starts out all red and the loop repaints columns 150 to 299. An alpha of 128
        // / 255 is an exact byte value, so storing it as PNG loses nothing.
        Engine::PixelImage picture(300, 200, {1, 0, 0, 1});
        for (int y = 0; y < 200; ++y)
            for (int x = 150; x < 300; ++x) picture.Set(x, y, {0, 0, 1, 128 / 255.f});
        // Saved in the root, outside both the install and the data folder, so no request finds it
        // there and FilesUnder(DataDir()) does not list it.
        const auto file = root.Path() / "badge.png";
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns a string.
        EXPECT_TRUE(picture.SavePng(file));
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Registered by pointer in the tests. As a fixture member it outlives the RefEntry objects
    // that point at it.
    Engine::SdlImageDecoder decoder;
};

TEST_F(TextureRequestTest, EachSizeAndFormatIsItsOwnTextureOverOneDownload) {
    const std::string uri = "pics/badge.png";
    LoopbackServer server({{"/pics/badge.png", LoopbackServer::Answer("200 OK", Badge())}});
    ContentRun run(Assets(), DataDir(), server.Url("/"));
    RefEntry<Engine::ImageDecoder> installed(&decoder);

    // The expected colours follow from the format. RGB24 has no alpha, so the half-clear blue
    // reads back as opaque blue; Alpha8 keeps alpha alone, so both halves read back as white, with
    // alpha 1 on the left and 128 / 255 on the right.
    const struct {
        Engine::Vector2Int size;
        TextureFormat format;
        const char* key;
        Color left;   // a pixel well inside the red half
        Color right;  // and one inside the blue half
    } cases[] = {
        {TextureSize::Small,
         TextureFormat::RGBA32,
         "texture_request_pics/badge.png_128_128_RGBA32",
         {1, 0, 0, 1},
         {0, 0, 1, 128 / 255.f}},
        {TextureSize::Mid,
         TextureFormat::RGB24,
         "texture_request_pics/badge.png_256_256_RGB24",
         {1, 0, 0, 1},
         {0, 0, 1, 1}},
        {TextureSize::Full,
         TextureFormat::Alpha8,
         "texture_request_pics/badge.png_512_512_Alpha8",
         {1, 1, 1, 1},
         {1, 1, 1, 128 / 255.f}},
    };
    std::vector<std::shared_ptr<TextureRequest>> requests;
    // All three are asked for before a frame is stepped, so they wait on the same file together.
    // This is what puts the single download to the test.
    for (const auto& c : cases) requests.push_back(TextureRequest::Request(uri, c.size, c.format));
    for (size_t i = 0; i < requests.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.key);
        EXPECT_EQ(TextureRequest::Request(uri, c.size, c.format), requests[i]);
        EXPECT_TRUE(Caching::Contains(c.key));
        ASSERT_TRUE(run.Finish(*requests[i]));
        const auto texture = requests[i]->texture();
        ASSERT_TRUE(texture) << requests[i]->errorMessage;
        EXPECT_EQ(texture->width(), c.size.x);
        EXPECT_EQ(texture->height(), c.size.y);
        EXPECT_EQ(texture->format(), c.format);
        EXPECT_EQ(texture->RawData().size(),
                  static_cast<size_t>(c.size.x) * c.size.y * Engine::BytesPerPixel(c.format));
        const int y = c.size.y / 2;
        // Samples an eighth of the width in from each side: for 128 pixels, x = 16 and x = 111.
        // Scaling may blend red and blue near the middle, and these points stay clear of it.
        const Color left = texture->GetPixel(c.size.x / 8, y);
        const Color right = texture->GetPixel(c.size.x - 1 - c.size.x / 8, y);
        EXPECT_TRUE(Near(left, c.left)) << Show(left);
        EXPECT_TRUE(Near(right, c.right)) << Show(right);
    }
    EXPECT_NE(requests[0]->texture(), requests[1]->texture());
    // One file request, one download, kept for later runs.
    EXPECT_EQ(server.Hits("/pics/badge.png"), 1);
    EXPECT_EQ(FilesUnder(DataDir()), std::vector<std::string>{"DownloadContent/pics/badge.png"});
}

// A stored picture that does not decode is removed and fetched again, for
// every size asked of it, with one download.
TEST_F(TextureRequestTest, AStoredPictureThatDoesNotDecodeIsFetchedAgain) {
    const std::string badge = Badge();
    // Bad bytes in the place of a finished download: the file is found on disk, so the fault shows
    // only when it is decoded.
    WriteFile(Downloaded("pics/badge.png"), "these are words, not pixels");
    LoopbackServer server({{"/pics/badge.png", LoopbackServer::Answer("200 OK", badge)}});
    ContentRun run(Assets(), DataDir(), server.Url("/"));
    RefEntry<Engine::ImageDecoder> installed(&decoder);
    // Both sizes are asked for before frames run, so both depend on the same bad file. One hit
    // below means that they shared the second fetch too.
    auto small = TextureRequest::Request("pics/badge.png", TextureSize::Small, TextureFormat::RGBA32);
    auto mid = TextureRequest::Request("pics/badge.png", TextureSize::Mid, TextureFormat::RGBA32);
    ASSERT_TRUE(run.Finish(*small) && run.Finish(*mid));
    EXPECT_TRUE(small->texture()) << small->errorMessage;
    EXPECT_TRUE(mid->texture()) << mid->errorMessage;
    EXPECT_EQ(server.Hits("/pics/badge.png"), 1);
    std::ifstream in(Downloaded("pics/badge.png"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), badge) << "the good copy is stored";
    const auto lines = log.Texts();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Stored download pics/badge.png removed: not an image; fetching it again"),
              lines.end())
        << ::testing::PrintToString(lines);
}

TEST_F(TextureRequestTest, SpritesCoverTheWholeTextureAndAreNewEachTime) {
    WriteFile(Assets() / "badge.png", Badge());
    ContentRun run(Assets(), DataDir(), "");
    RefEntry<Engine::ImageDecoder> installed(&decoder);
    // The picture's own size, so nothing is scaled and the pixels on either side of the colour
    // edge can be checked.
    auto request = TextureRequest::Request("badge.png", {300, 200}, TextureFormat::RGBA32);
    EXPECT_FALSE(request->CreateSprite());  // nothing to cut from yet
    ASSERT_TRUE(run.Finish(*request));
    const auto first = request->CreateSprite();
    const auto second = request->CreateSprite();
    ASSERT_TRUE(first && second);
    // A caller gets a sprite object of its own, while the texture behind it is shared.
    EXPECT_NE(first, second);
    for (const auto& sprite : {first, second}) {
        EXPECT_EQ(sprite->texture(), request->texture());
        EXPECT_EQ(sprite->rect(), (Engine::Rect{0, 0, 300, 200}));
        EXPECT_EQ(sprite->pivot(), (Engine::Vector2{0.5f, 0.5f}));
    }
    // At its own size the picture is kept as it is, pixel for pixel.
    EXPECT_TRUE(Near(request->texture()->GetPixel(149, 0), {1, 0, 0, 1}));
    // Column 149 is the last red one and 150 the first blue one, so a shift or blend by a single
    // pixel would show here.
    EXPECT_TRUE(Near(request->texture()->GetPixel(150, 199), {0, 0, 1, 128 / 255.f}));
}

TEST_F(TextureRequestTest, FailuresEndWithTheirTextsAndStayFailed) {
    WriteFile(Assets() / "notes.png", "these are words, not pixels");
    WriteFile(Assets() / "badge.png", Badge());
    // The header claims 60000 x 60000 pixels; at four bytes each that is 14,400,000,000 bytes, so
    // the size must be judged before memory is taken for the pixels.
    const auto huge = BrixoTest::PngDeclaring(60000, 60000);
    WriteFile(Assets() / "huge.png", std::string(huge.begin(), huge.end()));
    const struct {
        const char* uri;
        Engine::Vector2Int size;
        bool decoder;
        const char* error;
        const char* logged;
    } cases[] = {
        {"missing.png", TextureSize::Small, true, "File Not Found", ""},
        {"notes.png", TextureSize::Small, true, "Load Texture Fail",
         "Texture notes.png (128x128) not made: not an image"},
        {"badge.png", {0, 128}, true, "Load Texture Fail", "Texture badge.png (0x128) not made: size not positive"},
        // A few bytes claiming 14 GB of pixels: turned away from the header.
        {"huge.png", TextureSize::Full, true, "Load Texture Fail",
         "Texture huge.png (512x512) not made: the picture is 60000x60000, past the 4096x4096 limit"},
        {"badge.png", TextureSize::Mid, false, "Load Texture Fail",
         "Texture badge.png (256x256) not made: no image decoder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error + std::string(" for ") + c.uri);
        ContentRun run(Assets(), DataDir(), "");
        // Optional, so that the last case runs with no decoder registered. Declared after the run,
        // it is also destroyed before the run resets Ref.
        std::optional<RefEntry<Engine::ImageDecoder>> installed;
        if (c.decoder) installed.emplace(&decoder);
        auto request = TextureRequest::Request(c.uri, c.size, TextureFormat::RGBA32);
        ASSERT_TRUE(run.Finish(*request));
        EXPECT_EQ(request->errorMessage, c.error);
        EXPECT_FALSE(request->texture());
        EXPECT_FALSE(request->CreateSprite());
        const auto lines = log.Texts();
        // An empty text skips the check; it does not demand that nothing was logged.
        if (*c.logged) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.logged), lines.end()) << ::testing::PrintToString(lines);
        }
        // Asked again in the same run: the same failed request.
        EXPECT_EQ(TextureRequest::Request(c.uri, c.size, TextureFormat::RGBA32), request);
    }
}

}  // namespace
}  // namespace Libraries
