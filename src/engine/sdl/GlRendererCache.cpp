/*
 * Stores a renderer name in a two-line text file, the display key first. Read gives the name back
 * only when the caller's key equals the stored one, so both sides should take it from DisplayKey.
 */
#include "engine/sdl/GlRendererCache.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace Engine {

std::string GlRendererCache::DisplayKey() {
    // A variable set to nothing counts as unset. The variable's name is part of the key, as in
    // "DISPLAY=:0".
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return std::string(name) + "=" + value;
    return {};
}

std::optional<std::string> GlRendererCache::Read(const std::filesystem::path& file, const std::string& key) {
    std::ifstream in(file);
    std::string storedKey;
    std::string renderer;
    if (!std::getline(in, storedKey) || !std::getline(in, renderer)) return std::nullopt;
    if (storedKey != key || renderer.empty()) return std::nullopt;
    return renderer;
}

bool GlRendererCache::Write(const std::filesystem::path& file, const std::string& key, const std::string& glRenderer) {
    // Whole or not at all: a start that reads half a file would guess.
    std::filesystem::path part = file;
    part += ".part";
    {
        // The inner block closes the stream before the rename; the flush brings write errors out
        // while they can still be returned.
        std::ofstream out(part, std::ios::trunc);
        out << key << '\n' << glRenderer << '\n';
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(part, file, error);
    return !error;
}

}  // namespace Engine
