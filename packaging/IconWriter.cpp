// brixo-icon-writer FOLDER: draws the game's icon, an L piece and one block
// on a cream tile in the Day theme's colours, as a scalable SVG and as PNGs
// of every hicolor size. The PNGs are rasterised here from the same shapes,
// so both always agree.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/sdl/PixelImage.h"

namespace {

struct Shape {
    float x, y, w, h, radius;  // in a 512-unit square
    unsigned rgb;
    float alpha;
    bool detail;  // small icons leave it out: at 16 px it is only noise
};

constexpr float UNITS = 512;
constexpr unsigned BACKGROUND = 0xF6EFE2;  // the Day theme's background
constexpr unsigned PINK = 0xCC79A7;
constexpr unsigned GREEN = 0x009E73;

std::vector<Shape> Shapes() {
    std::vector<Shape> shapes = {{16, 16, 480, 480, 96, BACKGROUND, 1, false}};
    const struct {
        float x, y;
        unsigned rgb;
    } cells[] = {{72, 72, PINK}, {72, 264, PINK}, {264, 264, PINK}, {264, 72, GREEN}};
    for (const auto& c : cells) shapes.push_back({c.x, c.y, 176, 176, 28, c.rgb, 1, false});
    // Each cell's mark, as the board draws it.
    for (const auto& c : cells) shapes.push_back({c.x + 52, c.y + 76, 72, 24, 12, 0x000000, 0.18f, true});
    return shapes;
}

bool Inside(const Shape& s, float px, float py) {
    if (px < s.x || py < s.y || px > s.x + s.w || py > s.y + s.h) return false;
    const float cx = std::clamp(px, s.x + s.radius, s.x + s.w - s.radius);
    const float cy = std::clamp(py, s.y + s.radius, s.y + s.h - s.radius);
    const float dx = px - cx;
    const float dy = py - cy;
    return dx * dx + dy * dy <= s.radius * s.radius;
}

Engine::PixelImage Draw(int size) {
    Engine::PixelImage image(size, size);
    constexpr int SAMPLES = 4;  // 4 x 4 per pixel: smooth edges
    const float scale = UNITS / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;  // premultiplied, over transparent
            for (const auto& s : Shapes()) {
                if (s.detail && size < 48) continue;
                int hits = 0;
                for (int sy = 0; sy < SAMPLES; ++sy)
                    for (int sx = 0; sx < SAMPLES; ++sx)
                        hits += Inside(s, (x + (sx + 0.5f) / SAMPLES) * scale, (y + (sy + 0.5f) / SAMPLES) * scale);
                const float coverage = s.alpha * hits / (SAMPLES * SAMPLES);
                if (coverage <= 0) continue;
                r = r * (1 - coverage) + ((s.rgb >> 16) & 0xFF) / 255.f * coverage;
                g = g * (1 - coverage) + ((s.rgb >> 8) & 0xFF) / 255.f * coverage;
                b = b * (1 - coverage) + (s.rgb & 0xFF) / 255.f * coverage;
                a = a * (1 - coverage) + coverage;
            }
            image.Set(x, y, a > 0 ? Engine::Color{r / a, g / a, b / a, a} : Engine::Color{0, 0, 0, 0});
        }
    }
    return image;
}

std::string Svg() {
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">\n"
        "  <title>Brixo</title>\n";
    char line[200];
    for (const auto& s : Shapes()) {
        std::snprintf(line, sizeof line,
                      "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"#%06X\" "
                      "fill-opacity=\"%g\"/>\n",
                      s.x, s.y, s.w, s.h, s.radius, s.rgb, s.alpha);
        svg += line;
    }
    return svg + "</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brixo-icon-writer FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "brixo.svg") << Svg();
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512})
        if (!Draw(size).SavePng(folder / ("brixo-" + std::to_string(size) + ".png"))) return 1;
    return 0;
}
