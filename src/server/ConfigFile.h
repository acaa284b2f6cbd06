#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Scores {

// brixo-scores' INI file: one `name = value` a line, the names those of the
// long flags without their dashes ("max-body = 65536"); `#` and `;` start
// comments, `[section]` lines are ignored, a value may be in double quotes,
// and a repeatable flag may come on several lines.
class ConfigFile {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    // Throws std::runtime_error naming the file and line when it cannot be read.
    static Entries Read(const std::filesystem::path& path);
    static Entries Parse(const std::string& text, const std::string& origin);
};

}  // namespace Scores
