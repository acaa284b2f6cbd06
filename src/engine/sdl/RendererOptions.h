#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// How a backend draws: which font family labels use and where sprite
// images are looked up ("name" or "name.png" in each folder, in order).
struct RendererOptions {
    std::string fontFamily = "DejaVu Sans";
    std::vector<std::filesystem::path> imageFolders;
    // On a software renderer, rectangles are written straight into its
    // surface (far faster); off, SDL draws everything.
    bool directFills = true;
};

}  // namespace Engine
