#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// The OpenGL renderer last found on this display, kept in one small file, so
// a start need not wait for the probe (a software OpenGL takes it 50 to 80
// ms to load). The probe still runs beside every start and writes what it
// finds, so a new GPU or driver counts from the next start on.
class GlRendererCache {
public:
    // The display the window opens on: WAYLAND_DISPLAY, else DISPLAY.
    static std::string DisplayKey();
    // What was found last on `key`; none for another display or no file.
    static std::optional<std::string> Read(const std::filesystem::path& file, const std::string& key);
    // Replaces the file; false when it cannot be written (nothing else is lost).
    static bool Write(const std::filesystem::path& file, const std::string& key, const std::string& glRenderer);
};

}  // namespace Engine
