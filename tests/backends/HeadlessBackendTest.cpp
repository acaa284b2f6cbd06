/*
 * Draws small command lists into an off-screen SDL backend and checks the pixels that come back.
 * The cases share one path: open a backend of a given size, render a full list of commands as one
 * frame, read the frame, and compare chosen points with expected colours. Points are given in
 * design units, centred with y up, and go through the backend's letterbox mapping to find their
 * pixel. Most cases run once for each way of filling rectangles, on a backend opened afresh for
 * each test. Where messages matter, a log capture counts them, and its place in the test decides
 * which messages it sees.
 */
#include "engine/sdl/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BackendFixtures.h"
#include "engine/LogCapture.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "engine/texture/Sprite.h"

#include <fstream>

namespace Engine {
namespace {

// One output size to open. The 720 x 1280 design area is scaled to fit it and centred, so the size
// alone decides the scale and where bars appear.
struct OutputCase {
    int width;
    int height;
    const char* what;
};

// Carries only the parameter: the backend is opened in the test body, because its size differs
// from case to case.
class HeadlessOutputTest : public ::testing::TestWithParam<OutputCase> {};

// A red design area with a green square off-centre: the square lands where
// the letterbox says, the rest of the design area stays red, bars are black.
TEST_P(HeadlessOutputTest, RectLandsInTheLetterboxedDesignSpace) {
    const OutputCase output = GetParam();
    auto backend = Backend::OpenHeadless(output.width, output.height);
    // The square spans x 100..200 and y 300..400 in design units. On the 1280 x 720 output the
    // scale is 720 / 1280 = 0.5625 and the left bar is (1280 - 405) / 2 = 437.5 pixels, so its
    // centre (150, 350) lands at x 437.5 + 510 * 0.5625 = 724.4 and y 290 * 0.5625 = 163.1.
    backend->Render({Fill(RED), Quad(DrawCommand::Kind::Rect, 150, 350, 100, 100, GREEN)});
    const PixelImage frame = backend->ReadPixels();
    ASSERT_EQ(frame.width, output.width);
    ASSERT_EQ(frame.height, output.height);
    const Letterbox& map = backend->Mapping();

    EXPECT_TRUE(Near(PixelAt(frame, map, {150, 350}), GREEN));
    // Five units inside the corner at (200, 400). The next two probes lie ten units outside the
    // left and lower edges, so a square that is shifted, mirrored or wrongly scaled fails at least
    // one of them. At the smallest scale here, 300 / 720 = 0.42, five units are still about two
    // pixels.
    EXPECT_TRUE(Near(PixelAt(frame, map, {195, 395}), GREEN));
    EXPECT_TRUE(Near(PixelAt(frame, map, {90, 350}), RED));
    EXPECT_TRUE(Near(PixelAt(frame, map, {150, 290}), RED));
    // Ten units in from the lower left corner of the design area: the red fill has to reach the
    // edges, not just surround the square.
    EXPECT_TRUE(Near(PixelAt(frame, map, {-350, -630}), RED));
    // The bars: outside the design area on the long side.
    if (map.Left() >= 1) {
        EXPECT_TRUE(Near(frame.At(0, output.height / 2), BLACK));
        EXPECT_TRUE(Near(frame.At(output.width - 1, output.height / 2), BLACK));
    }
    // The tall output has these bars: 300 / 720 makes the design area 533.3 pixels high, which
    // leaves (900 - 533.3) / 2 = 183.3 above and below. Outputs with the design's own proportions
    // have no bars and skip both blocks.
    if (map.Top() >= 1) {
        EXPECT_TRUE(Near(frame.At(output.width / 2, 0), BLACK));
        EXPECT_TRUE(Near(frame.At(output.width / 2, output.height - 1), BLACK));
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, HeadlessOutputTest,
                         ::testing::Values(OutputCase{720, 1280, "design size"}, OutputCase{360, 640, "half size"},
                                           OutputCase{1280, 720, "wide: bars left and right"},
                                           OutputCase{300, 900, "tall: bars top and bottom"}));

// Every drawing case runs twice: rectangles written into the surface by us,
// and everything drawn by SDL (what a renderer without a surface does).
class HeadlessBackendTest : public ::testing::TestWithParam<bool> {
protected:
    // The parameter is already set when the fixture is constructed, so the member initializer of
    // the backend below can call this.
    static RendererOptions Options() {
        RendererOptions options;
        options.directFills = GetParam();
        return options;
    }
    std::unique_ptr<Backend> backend = Backend::OpenHeadless(720, 1280, Options());
    // Reads the whole frame back for one point, so tests that probe many pixels read it once and
    // keep it. At 720 x 1280 the scale is 1, and design (x, y) is simply pixel (360 + x, 640 - y).
    Color At(Vector2 design) {
        const PixelImage frame = backend->ReadPixels();
        return PixelAt(frame, backend->Mapping(), design);
    }
};

TEST_P(HeadlessBackendTest, RotatedQuadCoversItsDiamondOnly) {
    DrawCommand diamond;
    diamond.kind = DrawCommand::Kind::Rect;
    diamond.color = GREEN;
    // The inside of this diamond is |x| + |y| < 200. The probe (0, 180) sums to 180 and is
    // covered, while (150, 150) sums to 300 and is not, although it lies within the bounding box.
    // A backend that filled the bounds of the corners would turn it green.
    diamond.corners = {{{0, 200}, {200, 0}, {0, -200}, {-200, 0}}};
    backend->Render({Fill(RED), diamond});
    EXPECT_TRUE(Near(At({0, 0}), GREEN));
    EXPECT_TRUE(Near(At({0, 180}), GREEN));
    EXPECT_TRUE(Near(At({180, 0}), GREEN));
    EXPECT_TRUE(Near(At({150, 150}), RED));  // the corner of its bounding box
    EXPECT_TRUE(Near(At({-150, -150}), RED));
}

TEST_P(HeadlessBackendTest, RoundedRectCornersStayBackground) {
    DrawCommand rounded = Quad(DrawCommand::Kind::RoundedRect, 0, 0, 400, 200, GREEN);
    // The corner arcs are centred 60 units in from the sides, at (140, 40) and its mirror images.
    // The probe (198, 98) is 58 units away from that centre in both directions, a distance of 82,
    // so it lies outside the arc.
    rounded.radius = 60;
    backend->Render({Fill(RED), rounded});
    for (Vector2 corner : {Vector2{-198, 98}, Vector2{198, 98}, Vector2{198, -98}, Vector2{-198, -98}}) {
        EXPECT_TRUE(Near(At(corner), RED)) << corner.x << "," << corner.y << " " << Describe(At(corner));
    }
    // Points three units from the middle of each side show that rounding takes nothing from the
    // straight edges. (-150, 50) is in a corner square but only 14 units from the arc's centre, so
    // it must be filled.
    for (Vector2 inside :
         {Vector2{0, 0}, Vector2{0, 97}, Vector2{197, 0}, Vector2{-197, 0}, Vector2{0, -97}, Vector2{-150, 50}}) {
        EXPECT_TRUE(Near(At(inside), GREEN)) << inside.x << "," << inside.y;
    }
    // A radius larger than half the short side is a capsule, not a mess.
    rounded.radius = 1000;
    backend->Render({Fill(RED), rounded});
    EXPECT_TRUE(Near(At({0, 0}), GREEN));
    EXPECT_TRUE(Near(At({-195, 0}), GREEN));
    EXPECT_TRUE(Near(At({-190, 90}), RED));
}

TEST_P(HeadlessBackendTest, TranslucentColoursBlendOverWhatIsBelow) {
    backend->Render({Fill(RED), Quad(DrawCommand::Kind::Rect, 0, 0, 100, 100, Color{0, 0, 1, 0.5f})});
    // Half blue over opaque red gives 0.5 * blue + 0.5 * red, and the result stays opaque. The
    // wider tolerance leaves room for rounding to 8-bit channels.
    EXPECT_TRUE(Near(At({0, 0}), Color{0.5f, 0, 0.5f, 1}, 0.03f)) << Describe(At({0, 0}));
}

TEST_P(HeadlessBackendTest, ClipsNestAsIntersectionsAndPopRestores) {
    // The outer clip covers x -300..100 and the inner one x -100..300, both with y -200..200, so
    // together they leave x -100..100. The green fill is drawn under both, the blue band after one
    // pop and the white band after two.
    DrawCommand outer = Quad(DrawCommand::Kind::PushClip, -100, 0, 400, 400, {});
    DrawCommand inner = Quad(DrawCommand::Kind::PushClip, 100, 0, 400, 400, {});
    DrawCommand pop;
    pop.kind = DrawCommand::Kind::PopClip;
    backend->Render({Fill(RED), outer, inner, Fill(GREEN), pop, Quad(DrawCommand::Kind::Rect, 0, 150, 720, 100, BLUE),
                     pop, Quad(DrawCommand::Kind::Rect, 0, -500, 720, 100, WHITE)});
    EXPECT_TRUE(Near(At({0, 0}), GREEN));       // inside both clips
    EXPECT_TRUE(Near(At({-250, 0}), RED));      // only inside the outer one
    EXPECT_TRUE(Near(At({250, 0}), RED));       // only inside the inner one
    EXPECT_TRUE(Near(At({-250, 150}), BLUE));   // the outer clip alone again
    EXPECT_TRUE(Near(At({250, 150}), RED));     // cut by the outer clip
    // Outside both clips in y, so this is white only if the second pop removes the last clip.
    EXPECT_TRUE(Near(At({300, -500}), WHITE));  // no clip left
}

// How far a pixel centre lies outside a rounded rectangle (negative inside).
float DistanceOutside(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    const float qx = std::abs(p.x - centre.x) - (half.x - radius);
    const float qy = std::abs(p.y - centre.y) - (half.y - radius);
    const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

// Rectangles written straight into the surface, at fractional pixel
// positions and two scales: every pixel more than half a pixel inside the
// shape has its colour, every one more than half a pixel outside is left.
TEST(HeadlessDirectFillTest, EveryPixelClearlyInsideIsFilledAndNoneOutside) {
    struct Shape {
        float cx, cy, w, h, radius;
        Color color;
    };
    const Color paper{0.96f, 0.94f, 0.89f, 1};
    const Color tint{0, 0, 1, 0.5f};
    // The tint at alpha 0.5 over the paper: (0.96 + 0) / 2 = 0.48, (0.94 + 0) / 2 = 0.47 and (0.89
    // + 1) / 2 = 0.945.
    const Color tinted{0.48f, 0.47f, 0.945f, 1};
    const Shape shapes[] = {
        {-187.7f, 300.3f, 60.5f, 60.5f, 8.4f, GREEN},  // a board cell
        {31.1f, 13.7f, 31, 14, 7.2f, GREEN},           // a small mark, almost a capsule
        {100.4f, -200.2f, 300, 101, 1000, GREEN},      // a capsule
        {-100.6f, -400.5f, 77.3f, 45.2f, 0, GREEN},    // square corners
        {150.2f, 400.9f, 90, 50, 12, tint},            // translucent
    };
    // The second size scales by 461 / 720 = 0.6403, so edges fall at other fractions of a pixel
    // than at scale 1.
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{461, 820}}) {
        auto backend = Backend::OpenHeadless(width, height);
        for (const Shape& shape : shapes) {
            DrawCommand command =
                Quad(DrawCommand::Kind::RoundedRect, shape.cx, shape.cy, shape.w, shape.h, shape.color);
            command.radius = shape.radius;
            backend->Render({Fill(paper), command});
            const PixelImage frame = backend->ReadPixels();
            const float scale = backend->Mapping().Scale();
            const Vector2 centre = backend->Mapping().ToPixels({shape.cx, shape.cy});
            const Vector2 half{shape.w * scale / 2, shape.h * scale / 2};
            // The expected shape needs the same limit on the radius as the drawn one. For the
            // capsule at scale 1 this is min(1000, 150, 50.5) = 50.5.
            const float radius = std::min({shape.radius * scale, half.x, half.y});
            const Color inside = shape.color.a < 1 ? tinted : shape.color;
            // Wrong pixels are counted and checked once per shape, so a bad shape gives one
            // message instead of thousands.
            int wrong = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    // Pixel (x, y) is sampled at its centre, hence the added halves. Distances
                    // from -0.5 to 0.5 are left unchecked, because the edge may pass through those
                    // pixels and mix the two colours.
                    const float d = DistanceOutside({x + 0.5f, y + 0.5f}, centre, half, radius);
                    if (d < -0.5f && !Near(frame.At(x, y), inside, 0.02f)) ++wrong;
                    if (d > 0.5f && !Near(frame.At(x, y), paper)) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << width << "x" << height << " shape at " << shape.cx << "," << shape.cy;
        }
    }
}

// SDL still queues what it draws itself (here a rotated quad): a rectangle
// written into the surface afterwards must land on top of it.
TEST(HeadlessDirectFillTest, KeepsTheOrderOfWhatSdlDrawsBetween) {
    auto backend = Backend::OpenHeadless(720, 1280);
    DrawCommand diamond;
    diamond.kind = DrawCommand::Kind::Rect;
    diamond.color = BLUE;
    diamond.corners = {{{0, 150}, {150, 0}, {0, -150}, {-150, 0}}};
    // The two frames differ only in the last diamond. The first fails if the rectangle is written
    // after everything SDL draws, the second if SDL's queued diamond is flushed over it too late.
    backend->Render({Fill(RED), diamond, Quad(DrawCommand::Kind::Rect, 0, 0, 60, 60, GREEN), diamond});
    const PixelImage frame = backend->ReadPixels();
    EXPECT_TRUE(Near(PixelAt(frame, backend->Mapping(), {0, 0}), BLUE));  // the second diamond covers it
    backend->Render({Fill(RED), diamond, Quad(DrawCommand::Kind::Rect, 0, 0, 60, 60, GREEN)});
    const PixelImage second = backend->ReadPixels();
    EXPECT_TRUE(Near(PixelAt(second, backend->Mapping(), {0, 0}), GREEN));
    // Inside the diamond, since 0 + 100 < 150, but above the rectangle, which ends at y 30: the
    // diamond was drawn, not lost.
    EXPECT_TRUE(Near(PixelAt(second, backend->Mapping(), {0, 100}), BLUE));
}

TEST_P(HeadlessBackendTest, UnbalancedPopClipIsIgnoredWithOneWarning) {
    // Starts after the fixture has opened its backend, so only messages from rendering are
    // counted. Two frames with a stray pop each must give a single line, which means the warning
    // is remembered across frames.
    LogCapture log;
    DrawCommand pop;
    pop.kind = DrawCommand::Kind::PopClip;
    backend->Render({pop, Fill(GREEN)});
    backend->Render({pop, Fill(GREEN)});
    EXPECT_TRUE(Near(At({0, 0}), GREEN));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
}

// Inked pixels (any channel above the background) in a row band of the frame.
struct Ink {
    int count = 0;
    int minX = 1 << 30;
    int maxX = -1;
};
// Takes rows from top up to but not including bottom, limited to the frame, so neighbouring bands
// never count a row twice. Only the red channel is read, which is enough for white text on black.
Ink InkIn(const PixelImage& frame, int top, int bottom) {
    Ink ink;
    for (int y = std::max(top, 0); y < std::min(bottom, frame.height); ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (frame.At(x, y).r > 0.5f) {
                ++ink.count;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
            }
        }
    }
    return ink;
}

// The box is 600 x 80 design units, centred on x 0. Drawn at scale 1 it covers columns 60..660 and
// the rows from 600 - y to 680 - y.
DrawCommand Text(const std::string& text, DrawCommand::Align align, float y = 0) {
    DrawCommand label = Quad(DrawCommand::Kind::Text, 0, y, 600, 80, WHITE);
    label.text = text;
    label.fontSize = 48;
    label.align = align;
    return label;
}

TEST_P(HeadlessBackendTest, TextInksInsideItsBoxWhereTheAlignmentPutsIt) {
    ASSERT_TRUE(backend->HasFont()) << "DejaVu Sans is installed by scripts/install-deps";
    Ink ink[3];
    const DrawCommand::Align aligns[] = {DrawCommand::Align::Left, DrawCommand::Align::Center,
                                         DrawCommand::Align::Right};
    for (int i = 0; i < 3; ++i) {
        backend->Render({Fill(BLACK), Text("Brixo 123", aligns[i])});
        const PixelImage frame = backend->ReadPixels();
        ink[i] = InkIn(frame, 600, 680);  // the box is y 40..-40 -> rows 600..680
        // Together with the band above, these two cover all 1280 rows, so ink anywhere above or
        // below the box is noticed.
        EXPECT_EQ(InkIn(frame, 0, 600).count + InkIn(frame, 680, 1280).count, 0) << "ink outside the box";
        EXPECT_GT(ink[i].count, 200);
    }
    EXPECT_GE(ink[0].minX, 60);  // the box spans x 60..660
    EXPECT_LT(ink[0].minX, 80);
    EXPECT_LE(ink[2].maxX, 660);
    EXPECT_GT(ink[2].maxX, 640);
    EXPECT_NEAR((ink[1].minX + ink[1].maxX) / 2.0, 360, 6);
    // Exact equality, unlike the position checks: alignment may move the label but must not change
    // how many pixels its glyphs cover.
    EXPECT_EQ(ink[0].count, ink[1].count);  // the same label, moved
}

TEST_P(HeadlessBackendTest, EmptyAndMultiLineTexts) {
    backend->Render({Fill(BLACK), Text("", DrawCommand::Align::Center)});
    EXPECT_EQ(InkIn(backend->ReadPixels(), 0, 1280).count, 0);
    DrawCommand twoLines = Text("one\ntwo", DrawCommand::Align::Center);
    // Only the corners are replaced, which makes the box 200 high, rows 540..740, and keeps text,
    // size and alignment. Two lines centred in it meet at about row 640, where the bands below
    // divide.
    twoLines.corners = Quad(DrawCommand::Kind::Text, 0, 0, 600, 200, WHITE).corners;
    backend->Render({Fill(BLACK), twoLines});
    const PixelImage frame = backend->ReadPixels();
    EXPECT_GT(InkIn(frame, 580, 640).count, 50);  // upper line
    EXPECT_GT(InkIn(frame, 640, 700).count, 50);  // lower line

    // A short line under a long one lines up as the label is aligned.
    for (const auto align : {DrawCommand::Align::Center, DrawCommand::Align::Left}) {
        DrawCommand lines = Text("a much wider line\nab", align);
        lines.corners = twoLines.corners;
        backend->Render({Fill(BLACK), lines});
        // Begins five rows below the middle to keep the bottom of the long line out of the
        // measured span, which would otherwise hide where the short line sits.
        const Ink lower = InkIn(backend->ReadPixels(), 645, 700);
        ASSERT_GT(lower.count, 20);
        if (align == DrawCommand::Align::Center) {
            EXPECT_NEAR((lower.minX + lower.maxX) / 2.0, 360, 8);
        } else {
            EXPECT_LT(lower.minX, 80);
        }
    }
}

TEST(HeadlessFontTest, MissingFontLogsOnceAndDrawsBoxes) {
    // Must exist before the backend is opened, because the error is logged while opening, as the
    // check ahead of the first frame shows.
    LogCapture log;
    RendererOptions options;
    options.fontFamily = "No Such Font Family Brixo";
    auto backend = Backend::OpenHeadless(720, 1280, options);
    EXPECT_FALSE(backend->HasFont());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("No Such Font Family Brixo"), std::string::npos);
    backend->Render({Fill(BLACK), Text("ab c", DrawCommand::Align::Center)});
    backend->Render({Fill(BLACK), Text("ab c", DrawCommand::Align::Center)});
    const Ink ink = InkIn(backend->ReadPixels(), 600, 680);
    EXPECT_GT(ink.count, 500);
    EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 360, 6);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_P(HeadlessBackendTest, ImagesComeFromMemoryOrFolderAndAreTinted) {
    TempFolder folder;
    PixelImage blue(4, 4, BLUE);
    ASSERT_TRUE(blue.SavePng(folder.Path() / "tile.png"));
    RendererOptions options;
    options.imageFolders = {folder.Path()};
    // Replaces the fixture's backend, since image folders are given when opening. The PNG is saved
    // first, and the sprite name "tile" finds it without its extension.
    backend = Backend::OpenHeadless(720, 1280, options);
    backend->AddImage("made", PixelImage(2, 2, GREEN));

    DrawCommand fromFolder = Quad(DrawCommand::Kind::Image, -200, 0, 100, 100, WHITE);
    fromFolder.sprite = "tile";
    DrawCommand fromMemory = Quad(DrawCommand::Kind::Image, 200, 0, 100, 100, Color{0.5f, 0.5f, 0.5f, 1});
    fromMemory.sprite = "made";
    backend->Render({Fill(RED), fromFolder, fromMemory});
    EXPECT_TRUE(Near(At({-200, 0}), BLUE));
    // The command's colour multiplies the image: green (0, 1, 0) times 0.5 grey is (0, 0.5, 0). A
    // white command colour, as on the other image, leaves the picture unchanged.
    EXPECT_TRUE(Near(At({200, 0}), Color{0, 0.5f, 0, 1}, 0.03f)) << Describe(At({200, 0}));
    EXPECT_TRUE(Near(At({0, 0}), RED));
}

// A picture decoded at run time (downloaded bytes, say) is drawn by the name
// of its texture, uploaded the first time it is drawn.
TEST_P(HeadlessBackendTest, TexturesMadeAtRunTimeAreDrawnByTheirSpritesName) {
    TempFolder folder;
    PixelImage picture(8, 8, GREEN);
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) picture.Set(x, y, BLUE);
    ASSERT_TRUE(picture.SavePng(folder.Path() / "two.png"));
    std::ifstream in(folder.Path() / "two.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto decoded = SdlImageDecoder().Decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(SdlImageDecoder().Decode(std::vector<std::uint8_t>{'n', 'o', 'p', 'e'}));
    // The texture is declared 16 x 8 although the decoded picture is 8 x 8, and the sprite covers
    // the whole declared size. The complete picture must therefore fill the quad, with green and
    // blue meeting at x 0, whatever its real pixel size.
    const auto texture = Texture::Create(*decoded, {16, 8}, TextureFormat::RGB24);
    const auto sprite = Sprite::Create(texture, {0, 0, 16, 8}, {0.5f, 0.5f});

    DrawCommand image = Quad(DrawCommand::Kind::Image, 0, 0, 400, 200, WHITE);
    image.sprite = sprite->Name();
    backend->Render({Fill(RED), image});
    EXPECT_TRUE(Near(At({-150, 0}), GREEN)) << Describe(At({-150, 0}));
    EXPECT_TRUE(Near(At({150, 0}), BLUE)) << Describe(At({150, 0}));
    EXPECT_TRUE(Near(At({250, 0}), RED));
}

TEST_P(HeadlessBackendTest, MissingImageDrawsAPlaceholderAndLogsOnce) {
    LogCapture log;
    DrawCommand image = Quad(DrawCommand::Kind::Image, 0, 0, 400, 400, WHITE);
    image.sprite = "Sprites/nowhere";
    backend->Render({Fill(GREEN), image});
    backend->Render({Fill(GREEN), image});
    const PixelImage frame = backend->ReadPixels();
    bool magenta = false;
    bool black = false;
    // Samples 38 points on a sloped line, so it crosses the checks both sideways and upwards and
    // needs no exact size for them. One hit of each colour is enough.
    for (float x = -190; x < 190; x += 10) {
        const Color c = PixelAt(frame, backend->Mapping(), {x, x / 3});
        magenta = magenta || Near(c, Color{1, 0, 1, 1});
        black = black || Near(c, BLACK);
    }
    EXPECT_TRUE(magenta && black) << "checkered placeholder";
    EXPECT_TRUE(Near(At({250, 0}), GREEN));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("Sprites/nowhere"), std::string::npos);
}

TEST_P(HeadlessBackendTest, ScreenshotIsAPngOfTheFrame) {
    TempFolder folder;
    DrawCommand rounded = Quad(DrawCommand::Kind::RoundedRect, 50, -80, 300, 120, Color{0.2f, 0.6f, 0.9f, 1});
    rounded.radius = 30;
    backend->Render({Fill(RED), rounded, Text("PNG", DrawCommand::Align::Center)});
    const auto file = folder.Path() / "frame.png";
    ASSERT_TRUE(backend->SaveScreenshot(file));
    const auto loaded = PixelImage::LoadPng(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 720);
    EXPECT_EQ(loaded->height, 1280);
    // PNG is lossless, so the file must equal the frame byte for byte. It also shows that saving
    // leaves the frame in place to be read again.
    EXPECT_EQ(loaded->rgba, backend->ReadPixels().rgba);

    // Begins after the successful save, so the single line counted belongs to the save into a
    // folder that does not exist.
    LogCapture log;
    EXPECT_FALSE(backend->SaveScreenshot(folder.Path() / "no-such-folder" / "frame.png"));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(PixelImage::LoadPng(folder.Path() / "missing.png"));
}

INSTANTIATE_TEST_SUITE_P(Fills, HeadlessBackendTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Becomes the last part of each test's name. GoogleTest accepts only
                             // letters, digits and underscores there, and the names must be unique
                             // within the suite.
                             return info.param ? "Direct" : "ThroughSdl";
                         });

// One case has a zero width, the other a negative height, so each dimension is checked by itself.
// Refusal is an exception, not a null backend.
TEST(HeadlessSizeTest, NonPositiveSizeIsRefused) {
    EXPECT_THROW(Backend::OpenHeadless(0, 100), std::runtime_error);
    EXPECT_THROW(Backend::OpenHeadless(100, -1), std::runtime_error);
}

}  // namespace
}  // namespace Engine
