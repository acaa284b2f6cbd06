/*
 * Turns a draw list into SDL calls, one frame per Draw. Draw recomputes the letterbox and the
 * canvas, resets the clip stack to the design area, then walks the commands in list order, mapping
 * their corners to output pixels before a fill, texture, text or clip method takes over. Upright
 * shapes go the rectangle way, straight into the surface when there is a canvas; turned or
 * mirrored ones become triangles. The helpers share the letterbox, clip stack and vertex buffers,
 * so they count on Draw having set up the frame.
 */
#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/QuadFrame.h"

namespace Engine {

namespace {

SDL_Color ToSdl(Color c) { return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)}; }

std::optional<std::filesystem::path> LocateFont(const std::string& family) {
    auto file = FontLocator::Find(family);
    if (!file) Log::Error("Font \"" + family + "\" not found through fontconfig; text is drawn as boxes");
    return file;
}

// Number of code points per line of UTF-8 text.
std::vector<int> LineLengths(const std::string& text) {
    // Starts with one line, so empty text gives {0} and "ab\n" gives {2, 0}. UTF-8 continuation
    // bytes (10xxxxxx) are not counted, so a two-byte letter adds 1.
    std::vector<int> lines{0};
    for (unsigned char c : text) {
        if (c == '\n') lines.push_back(0);
        else if ((c & 0xC0) != 0x80) ++lines.back();
    }
    return lines;
}

// An unrotated, unmirrored quad: drawn as a rectangle, which SDL's software
// renderer fills many times faster than two triangles.
std::optional<SDL_FRect> AxisAligned(const std::array<Vector2, 4>& p) {
    if (p[0].y != p[1].y || p[1].x != p[2].x || p[2].y != p[3].y || p[3].x != p[0].x) return std::nullopt;
    // A mirrored quad has its right edge left of its left one, or its bottom above its top; an
    // empty one has them equal. Both are left to the triangle path.
    if (p[1].x <= p[0].x || p[3].y <= p[0].y) return std::nullopt;
    return SDL_FRect{p[0].x, p[0].y, p[1].x - p[0].x, p[3].y - p[0].y};
}

// Without an overlap the result keeps a's origin with no size, which Draw's size test recognises
// as nothing to draw.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
    return out;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const RendererOptions& options, SoftwareTarget target)
    : _renderer(renderer),
      _target(std::move(target)),
      _images(renderer, options.imageFolders),
      _texts(renderer, LocateFont(options.fontFamily)) {}

// Judges the first command alone, through the letterbox, which must already be this frame's. On an
// 800 x 600 output a rectangle from (0, 0) to (800, 600) counts, one that ends at x = 799 does
// not.
bool SdlRenderer::CoversOutput(const DrawList& list, int width, int height) const {
    if (list.empty()) return false;
    const DrawCommand& first = list.front();
    const bool plain =
        first.kind == DrawCommand::Kind::Rect || (first.kind == DrawCommand::Kind::RoundedRect && first.radius <= 0);
    if (!plain || first.color.a < 1) return false;
    std::array<Vector2, 4> pixels;
    for (size_t i = 0; i < 4; ++i) pixels[i] = _letterbox.ToPixels(first.corners[i]);
    const auto rect = AxisAligned(pixels);
    return rect && rect->x <= 0 && rect->y <= 0 && rect->x + rect->w >= static_cast<float>(width) &&
           rect->y + rect->h >= static_cast<float>(height);
}

void SdlRenderer::Draw(const DrawList& list) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    // Computed anew each frame, since the output or the design size may have changed, and before
    // CoversOutput, which maps through it.
    _letterbox = Letterbox(width, height, _design);
    _canvas = _target ? SoftwareCanvas::For(_target()) : std::nullopt;
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // A frame that starts with an opaque rectangle over the whole output
    // (a full-screen window's background) needs no clearing first: on the
    // software renderer each full-screen fill costs a millisecond.
    if (!CoversOutput(list, width, height)) {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
    }

    // Nothing is drawn into the bars: the base clip is the design area.
    const float left = std::round(_letterbox.Left());
    const float top = std::round(_letterbox.Top());
    // The far edges are rounded and then subtracted, rather than rounding the size: left 0.4 and
    // width 100.2 end at 100.6, so the clip runs from 0 to 101, where a rounded width would stop
    // at 100.
    _clips = {SDL_Rect{static_cast<int>(left), static_cast<int>(top),
                       static_cast<int>(std::round(_letterbox.Left() + _letterbox.Width()) - left),
                       static_cast<int>(std::round(_letterbox.Top() + _letterbox.Height()) - top)}};
    ApplyClip();

    for (const DrawCommand& command : list) {
        std::array<Vector2, 4> pixels;
        for (size_t i = 0; i < 4; ++i) pixels[i] = _letterbox.ToPixels(command.corners[i]);
        if (command.kind == DrawCommand::Kind::PushClip) {
            PushClip(pixels);
            continue;
        }
        if (command.kind == DrawCommand::Kind::PopClip) {
            PopClip();
            continue;
        }
        // Clip commands are handled above this test, so pushes and pops stay paired even while the
        // clip is empty.
        if (_clips.back().w <= 0 || _clips.back().h <= 0 || command.color.a <= 0) continue;
        switch (command.kind) {
            case DrawCommand::Kind::Rect: FillQuad(pixels, command.color); break;
            case DrawCommand::Kind::RoundedRect:
                // The command's radius is in design units, while the corners are already in
                // pixels.
                FillRounded(pixels, command.radius * _letterbox.Scale(), command.color);
                break;
            case DrawCommand::Kind::Image: {
                SDL_Texture* texture = _images.Get(command.sprite);
                Textured(texture, _images.IsOpaque(texture), pixels, command.color);
                break;
            }
            case DrawCommand::Kind::Text: DrawText(command, pixels); break;
            default: break;
        }
    }
    // The renderer is borrowed, so the last clip is not left on it for whoever uses it next.
    SDL_RenderSetClipRect(_renderer, nullptr);
    _texts.EndFrame();
}

PixelImage SdlRenderer::ReadPixels() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    PixelImage image(width, height);
    // On failure the image still comes back in the output's size, after the log line. The pitch is
    // width * 4 because its rows have no padding.
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width * 4) != 0)
        Log::Error(std::string("Cannot read the frame back: ") + SDL_GetError());
    return image;
}

void SdlRenderer::FillQuad(const std::array<Vector2, 4>& pixels, Color color) {
    const SDL_Color c = ToSdl(color);
    if (const auto rect = AxisAligned(pixels)) {
        if (FillDirect(*rect, 0, c)) return;
        // The software renderer blends every pixel in BLEND mode, even opaque ones.
        SDL_SetRenderDrawBlendMode(_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(_renderer, &*rect);
        // Triangles without a texture blend by this same mode, so leaving NONE set would make
        // later translucent shapes overwrite what lies below them.
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    _vertices.clear();
    for (const Vector2& p : pixels) _vertices.push_back({{p.x, p.y}, c, {0, 0}});
    // Two triangles sharing the diagonal from corner 0 to corner 2, which relies on the corners
    // going round the quad in order.
    _indices = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, nullptr, _vertices.data(), 4, _indices.data(), 6);
}

// Draws a turned quad as a fan of triangles and passes upright ones to FillRoundedRect. The number
// of segments per corner follows the radius: 20 pixels give ceil(20 / 3) = 7, with limits of 2 and
// 16.
void SdlRenderer::FillRounded(const std::array<Vector2, 4>& pixels, float radiusPixels, Color color) {
    if (radiusPixels < 0.5f) {
        FillQuad(pixels, color);
        return;
    }
    // About one segment per 3 pixels of arc keeps small corners cheap and big ones smooth.
    const int segments = std::clamp(static_cast<int>(std::ceil(radiusPixels / 3)), 2, 16);
    if (const auto rect = AxisAligned(pixels)) {
        FillRoundedRect(*rect, radiusPixels, segments, color);
        return;
    }
    const QuadFrame frame(pixels);
    const std::vector<Vector2> outline = frame.RoundedOutline(radiusPixels, segments);
    const SDL_Color c = ToSdl(color);
    _vertices.clear();
    _indices.clear();
    // The outline is convex, so a fan from the centre fills it without gaps or overlaps. The
    // centre is vertex 0 and the outline starts at vertex 1.
    const Vector2 centre = frame.Point(frame.Width() / 2, frame.Height() / 2);
    _vertices.push_back({{centre.x, centre.y}, c, {0, 0}});
    for (const Vector2& p : outline) _vertices.push_back({{p.x, p.y}, c, {0, 0}});
    const int n = static_cast<int>(outline.size());
    for (int i = 0; i < n; ++i) {
        _indices.push_back(0);
        _indices.push_back(1 + i);
        // The modulo closes the fan: with 12 outline points, the last triangle joins point 12 back
        // to point 1.
        _indices.push_back(1 + (i + 1) % n);
    }
    SDL_RenderGeometry(_renderer, nullptr, _vertices.data(), n + 1, _indices.data(), static_cast<int>(_indices.size()));
}

// An upright rounded rectangle: three plain rectangles (fast, and unblended
// when opaque) and only the four corners as triangles, which the software
// renderer draws far more slowly than rectangles.
void SdlRenderer::FillRoundedRect(const SDL_FRect& rect, float radius, int segments, Color color) {
    // Limited to half of each side so that no band gets a negative size: a 100 x 20 rectangle with
    // radius 15 uses 10, and its middle band has height 0.
    const float r = std::min({radius, rect.w / 2, rect.h / 2});
    const SDL_Color c = ToSdl(color);
    if (FillDirect(rect, r, c)) return;
    // The full-width middle and the two strips between the corners do not overlap each other or
    // the corner squares; a translucent colour would show denser where it was blended twice.
    const SDL_FRect bands[3] = {
        {rect.x, rect.y + r, rect.w, rect.h - 2 * r},
        {rect.x + r, rect.y, rect.w - 2 * r, r},
        {rect.x + r, rect.y + rect.h - r, rect.w - 2 * r, r},
    };
    SDL_SetRenderDrawBlendMode(_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectsF(_renderer, bands, 3);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);

    _vertices.clear();
    _indices.clear();
    // Angles grow clockwise on screen because y points down: 180 is left and 270 is up, so the top
    // left arc runs from the left side to the top one.
    const struct {
        float cx, cy, startAngle;
    } corners[4] = {
        {rect.x + r, rect.y + r, 180},                  // top left
        {rect.x + rect.w - r, rect.y + r, 270},         // top right
        {rect.x + rect.w - r, rect.y + rect.h - r, 0},  // bottom right
        {rect.x + r, rect.y + rect.h - r, 90},          // bottom left
    };
    constexpr float DEGREES = 3.14159265f / 180;
    for (const auto& corner : corners) {
        // Each corner is a fan of its own, with a centre and segments + 1 arc points: with 4
        // segments the centres are vertices 0, 6, 12 and 18.
        const int centre = static_cast<int>(_vertices.size());
        _vertices.push_back({{corner.cx, corner.cy}, c, {0, 0}});
        for (int i = 0; i <= segments; ++i) {
            const float a = (corner.startAngle + 90.f * static_cast<float>(i) / static_cast<float>(segments)) * DEGREES;
            _vertices.push_back({{corner.cx + r * std::cos(a), corner.cy + r * std::sin(a)}, c, {0, 0}});
            // A triangle needs the previous arc point (centre + i) and the current one (centre + i
            // + 1), so the first point makes none.
            if (i > 0) {
                _indices.push_back(centre);
                _indices.push_back(centre + i);
                _indices.push_back(centre + i + 1);
            }
        }
    }
    SDL_RenderGeometry(_renderer, nullptr, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
}

bool SdlRenderer::FillDirect(const SDL_FRect& rect, float radius, SDL_Color color) {
    // False tells the caller to draw the shape through SDL instead.
    if (!_canvas) return false;
    // What SDL still has queued lies below this rectangle.
    SDL_RenderFlush(_renderer);
    // Writing into the surface goes past SDL's own clip, so the current one is handed over.
    _canvas->Fill(rect, radius, color, _clips.back());
    return true;
}

void SdlRenderer::Textured(SDL_Texture* texture, bool opaque, const std::array<Vector2, 4>& pixels, Color color) {
    const SDL_Color c = ToSdl(color);
    // Blending is skipped only when neither the picture nor the tint lets anything show through.
    SDL_SetTextureBlendMode(texture, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (const auto rect = AxisAligned(pixels)) {
        // The tint stays on the texture between calls, so each path sets it anew; a texture used
        // twice would otherwise keep the earlier command's colour.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyF(_renderer, texture, nullptr, &*rect);
        return;
    }
    // Geometry takes its tint from the vertices only.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // In the same order as the corners, so a mirrored quad shows a mirrored picture.
    constexpr SDL_FPoint UV[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    _vertices.clear();
    for (size_t i = 0; i < 4; ++i) _vertices.push_back({{pixels[i].x, pixels[i].y}, c, UV[i]});
    _indices = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), 4, _indices.data(), 6);
}

void SdlRenderer::DrawText(const DrawCommand& command, const std::array<Vector2, 4>& pixels) {
    // Text is requested at its final pixel size instead of being stretched: font size 24 at scale
    // 1.5 asks for 36. The lower limit keeps tiny scales from asking for 0.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(command.fontSize * _letterbox.Scale())));
    const QuadFrame frame(pixels);
    const TextCache::Label* label = _texts.Get(command.text, pixelSize, static_cast<int>(frame.Width()), command.align);
    if (!label) {
        // Boxes are drawn only when there is no font; with a font, a missing label draws nothing.
        if (!_texts.HasFont()) DrawFallbackText(command, pixels, pixelSize);
        return;
    }
    const float w = static_cast<float>(label->width);
    const float h = static_cast<float>(label->height);
    float x = (frame.Width() - w) / 2;
    if (command.align == DrawCommand::Align::Left) x = 0;
    if (command.align == DrawCommand::Align::Right) x = frame.Width() - w;
    // Whole pixels keep unrotated text crisp.
    x = std::round(x);
    // A label taller than its frame sticks out evenly: height 36 in a frame of 30 starts at -3.
    const float y = std::round((frame.Height() - h) / 2);
    Textured(label->texture.get(), false,
             {frame.Point(x, y), frame.Point(x + w, y), frame.Point(x + w, y + h), frame.Point(x, y + h)},
             command.color);
}

void SdlRenderer::DrawFallbackText(const DrawCommand& command, const std::array<Vector2, 4>& pixels, int pixelSize) {
    // One box per character, laid out as the font would roughly be.
    const QuadFrame frame(pixels);
    const float advance = pixelSize * 0.6f;
    const float lineHeight = pixelSize * 1.2f;
    const std::vector<int> lines = LineLengths(command.text);
    float y = (frame.Height() - lineHeight * lines.size()) / 2 + pixelSize * 0.25f;
    // A byte position in the whole text, carried from line to line, while the counts are in
    // characters.
    size_t offset = 0;
    for (int count : lines) {
        const float lineWidth = count * advance;
        float x = (frame.Width() - lineWidth) / 2;
        if (command.align == DrawCommand::Align::Left) x = 0;
        if (command.align == DrawCommand::Align::Right) x = frame.Width() - lineWidth;
        // Only i counts characters; offset moves on for every byte, so continuation bytes are
        // passed without taking up a place.
        for (int i = 0; i < count; ++offset) {
            const unsigned char c = static_cast<unsigned char>(command.text[offset]);
            if ((c & 0xC0) == 0x80 || c == '\n') continue;
            if (c != ' ') {
                // At size 20 a place is 12 wide, and its box starts 1.2 in and is 9.6 wide, which
                // leaves a gap between neighbours.
                const float bx = x + i * advance + advance * 0.1f;
                const float bw = advance * 0.8f;
                const float bh = pixelSize * 0.7f;
                FillQuad({frame.Point(bx, y), frame.Point(bx + bw, y), frame.Point(bx + bw, y + bh),
                          frame.Point(bx, y + bh)},
                         command.color);
            }
            ++i;
        }
        while (offset < command.text.size() && command.text[offset] != '\n') ++offset;
        // Steps over the newline to the next line's first byte. After the last line this goes past
        // the end, but no count is left to read with it.
        ++offset;
        y += lineHeight;
    }
}

// SDL clips to upright rectangles only, so a turned quad clips to its bounds.
void SdlRenderer::PushClip(const std::array<Vector2, 4>& pixels) {
    const auto bounds = QuadFrame::Bounds(pixels);
    const int x0 = static_cast<int>(std::round(bounds[0].x));
    const int y0 = static_cast<int>(std::round(bounds[0].y));
    const SDL_Rect rect{x0, y0, static_cast<int>(std::round(bounds[1].x)) - x0,
                        static_cast<int>(std::round(bounds[1].y)) - y0};
    // Intersected with the clip in force, so a nested clip can only shrink the area, and popping
    // it brings the outer one back.
    _clips.push_back(Intersect(_clips.back(), rect));
    ApplyClip();
}

void SdlRenderer::PopClip() {
    // The first entry is the design area set by Draw; keeping it means back() has something to
    // return.
    if (_clips.size() <= 1) {
        // Once: a scene with this bug would repeat it every frame.
        if (!_warnedPop) Log::Warning("PopClip without a matching PushClip ignored");
        _warnedPop = true;
        return;
    }
    _clips.pop_back();
    ApplyClip();
}

// Must follow each change of the stack: SDL draws by its own clip and FillDirect by the top entry,
// and the two have to agree.
void SdlRenderer::ApplyClip() { SDL_RenderSetClipRect(_renderer, &_clips.back()); }

}  // namespace Engine
