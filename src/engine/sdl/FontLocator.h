#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// Finds a font file by family name through fontconfig. Fontconfig always
// suggests some font; only one of the asked family counts as found.
class FontLocator {
public:
    static std::optional<std::filesystem::path> Find(const std::string& family);
};

}  // namespace Engine
