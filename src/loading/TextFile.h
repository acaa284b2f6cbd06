#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace Fundamental {

// Whole-file text reads and writes with the reason of a failure.
class TextFile {
public:
    // Documents are small; a bigger file is refused rather than read into memory.
    static constexpr std::size_t MAX_BYTES = 16 * 1024 * 1024;

    // The text, or none with `error` saying why.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string& error);
    // Writes a sibling temporary file and renames it over the target, so a
    // crash leaves the old text or the new one, never half of either.
    static bool WriteReplacing(const std::filesystem::path& path, const std::string& text, std::string& error);
};

}  // namespace Fundamental
