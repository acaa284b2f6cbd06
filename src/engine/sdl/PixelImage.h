#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/Color.h"

namespace Engine {

// A picture in memory: 8-bit RGBA rows, top row first. What a backend reads
// back from a frame, and what PNG files load into.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4

    PixelImage() = default;
    PixelImage(int w, int h, Color fill = {0, 0, 0, 0});

    bool Empty() const { return width <= 0 || height <= 0; }
    Color At(int x, int y) const;
    void Set(int x, int y, Color color);

    // False (and a log line) when the file cannot be written.
    bool SavePng(const std::filesystem::path& file) const;
    static std::optional<PixelImage> LoadPng(const std::filesystem::path& file);
};

}  // namespace Engine
