/*
 * Makes textures from RGBA pictures and lets them be found by name while they live. Create checks
 * the picture, stretches it to the wanted size, packs it into the target format and enters the
 * result in a process-wide registry under the name its constructor generated. Find looks there,
 * and the destructor takes the entry out again. One mutex guards the registry; the pixels need
 * none, since they do not change after construction. GetPixel and ToRgba undo the packing for
 * readers.
 */
#include "engine/texture/Texture.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace Engine {

namespace {

struct Registry {
    std::mutex lock;
    // Weak, so the registry does not keep a texture alive; its owners decide when it goes.
    std::unordered_map<std::string, std::weak_ptr<const Texture>> textures;
};

Registry& Textures() {
    static Registry registry;
    return registry;
}

// Atomic because the constructor takes a number without holding the registry lock.
std::atomic<std::uint64_t> nextId{1};

// Which source pixels make up each target pixel along one axis, weighted:
// shrinking averages the source pixels under the target one (by how much of
// each it covers), growing blends the two nearest pixel centres.
using Weights = std::vector<std::vector<std::pair<int, float>>>;
// Both sizes must be positive. The weights of one target pixel add up to 1, give or take rounding,
// so brightness is kept.
Weights AxisWeights(int source, int target) {
    Weights weights(static_cast<size_t>(target));
    const double scale = static_cast<double>(source) / target;
    for (int t = 0; t < target; ++t) {
        auto& taps = weights[static_cast<size_t>(t)];
        if (scale >= 1) {
            const double lo = t * scale;
            const double hi = (t + 1) * scale;
            for (int s = static_cast<int>(std::floor(lo)); s < source && s < hi; ++s) {
                // The overlap of source pixel s with the span lo..hi. From 3 pixels to 2 the scale
                // is 1.5, and target 0 spans 0 to 1.5: pixel 0 weighs 1 / 1.5 = 0.67, pixel 1
                // weighs 0.5 / 1.5 = 0.33.
                const double w = std::min(hi, s + 1.0) - std::max(lo, static_cast<double>(s));
                if (w > 1e-9) taps.emplace_back(s, static_cast<float>(w / scale));
            }
        } else {
            // The halves map pixel centres, not corners. From 2 pixels to 4, target 1 lands at 1.5
            // * 0.5 - 0.5 = 0.25: 0.75 of pixel 0 and 0.25 of pixel 1.
            const double centre = (t + 0.5) * scale - 0.5;
            const int s0 = static_cast<int>(std::floor(centre));
            const float f = static_cast<float>(centre - s0);
            // At the borders a neighbour falls outside the picture; clamping repeats the edge
            // pixel, and both taps may then name the same one.
            taps.emplace_back(std::clamp(s0, 0, source - 1), 1 - f);
            taps.emplace_back(std::clamp(s0 + 1, 0, source - 1), f);
        }
    }
    return weights;
}

// RGBA stretched to width x height. Colours are averaged by their alpha, so
// transparent pixels do not darken the edges of what is drawn.
std::vector<std::uint8_t> Stretch(const RgbaImage& picture, int width, int height) {
    std::vector<std::uint8_t> out(static_cast<size_t>(width) * height * 4);
    if (picture.width == width && picture.height == height) {
        std::copy(picture.rgba.begin(), picture.rgba.end(), out.begin());
        return out;
    }
    const Weights columns = AxisWeights(picture.width, width);
    const Weights rows = AxisWeights(picture.height, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (const auto& [sy, wy] : rows[static_cast<size_t>(y)]) {
                for (const auto& [sx, wx] : columns[static_cast<size_t>(x)]) {
                    const std::uint8_t* p = &picture.rgba[(static_cast<size_t>(sy) * picture.width + sx) * 4];
                    const float w = wx * wy;
                    // Alpha is part of the colour weight and is divided out below. An opaque red
                    // and a transparent pixel, half each, give red 255 with alpha 128, not a
                    // darkened red.
                    const float a = p[3] * w;
                    sum[0] += p[0] * a;
                    sum[1] += p[1] * a;
                    sum[2] += p[2] * a;
                    sum[3] += a;
                }
            }
            std::uint8_t* q = &out[(static_cast<size_t>(y) * width + x) * 4];
            // A fully transparent result has no colour to divide out and becomes black.
            for (int c = 0; c < 3; ++c)
                q[c] = sum[3] > 0 ? static_cast<std::uint8_t>(std::lround(std::clamp(sum[c] / sum[3], 0.f, 255.f))) : 0;
            q[3] = static_cast<std::uint8_t>(std::lround(std::clamp(sum[3], 0.f, 255.f)));
        }
    }
    return out;
}

std::vector<std::uint8_t> Pack(const std::vector<std::uint8_t>& rgba, TextureFormat format) {
    if (format == TextureFormat::RGBA32) return rgba;
    const size_t count = rgba.size() / 4;
    std::vector<std::uint8_t> out(count * static_cast<size_t>(BytesPerPixel(format)));
    for (size_t i = 0; i < count; ++i) {
        if (format == TextureFormat::RGB24) {
            for (size_t c = 0; c < 3; ++c) out[i * 3 + c] = rgba[i * 4 + c];
        } else {
            out[i] = rgba[i * 4 + 3];
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<Texture> Texture::Create(const RgbaImage& picture, Vector2Int size, TextureFormat format) {
    if (size.x <= 0 || size.y <= 0 || picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4)
        return nullptr;
    auto texture = std::make_shared<Texture>(Token{}, size, format, Pack(Stretch(picture, size.x, size.y), format));
    Registry& registry = Textures();
    // Declared after the texture, so if the insertion throws, the lock is released before the
    // texture's destructor asks for it.
    std::lock_guard guard(registry.lock);
    registry.textures[texture->Name()] = texture;
    return texture;
}

std::shared_ptr<const Texture> Texture::Find(const std::string& name) {
    Registry& registry = Textures();
    std::lock_guard guard(registry.lock);
    auto it = registry.textures.find(name);
    // The entry can outlast the last owner until the destructor removes it; lock() gives null in
    // that gap.
    return it == registry.textures.end() ? nullptr : it->second.lock();
}

Texture::Texture(Token, Vector2Int size, TextureFormat format, std::vector<std::uint8_t> pixels)
    : _size(size), _format(format), _pixels(std::move(pixels)), _name("texture#" + std::to_string(nextId++)) {}

Texture::~Texture() {
    Registry& registry = Textures();
    std::lock_guard guard(registry.lock);
    registry.textures.erase(_name);
}

// The caller keeps x and y inside the texture; nothing is checked here.
Color Texture::GetPixel(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * _size.x + x) * static_cast<size_t>(BytesPerPixel(_format));
    switch (_format) {
        case TextureFormat::RGB24: return Color::FromBytes(_pixels[at], _pixels[at + 1], _pixels[at + 2]);
        case TextureFormat::Alpha8: return Color::FromBytes(255, 255, 255, _pixels[at]);
        case TextureFormat::RGBA32: break;
    }
    return Color::FromBytes(_pixels[at], _pixels[at + 1], _pixels[at + 2], _pixels[at + 3]);
}

RgbaImage Texture::ToRgba() const {
    RgbaImage image{_size.x, _size.y, std::vector<std::uint8_t>(static_cast<size_t>(_size.x) * _size.y * 4)};
    for (int y = 0; y < _size.y; ++y) {
        for (int x = 0; x < _size.x; ++x) {
            // Reading through GetPixel fills in the channels the format dropped, so Alpha8 comes
            // out as white with its alpha.
            const Color c = GetPixel(x, y);
            std::uint8_t* q = &image.rgba[(static_cast<size_t>(y) * _size.x + x) * 4];
            q[0] = Color::ToByte(c.r);
            q[1] = Color::ToByte(c.g);
            q[2] = Color::ToByte(c.b);
            q[3] = Color::ToByte(c.a);
        }
    }
    return image;
}

}  // namespace Engine
