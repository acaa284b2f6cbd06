/*
 * Reads name and value pairs from INI text, keeping their order and repeats for the caller to
 * interpret. Read loads the whole file and hands it to Parse, which throws at the first malformed
 * line.
 */
#include "server/ConfigFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Scores {

namespace {

std::string Trim(const std::string& text) {
    // The file is opened as binary, so CRLF line ends leave a '\r' to strip here.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

ConfigFile::Entries ConfigFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the configuration " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string());
}

ConfigFile::Entries ConfigFile::Parse(const std::string& text, const std::string& origin) {
    Entries entries;
    std::istringstream lines(text);
    std::string raw;
    for (int number = 1; std::getline(lines, raw); ++number) {
        const std::string line = Trim(raw);
        // Comments count only at the start of a line: "a = b # c" has the value "b # c".
        if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
        const auto eq = line.find('=');
        const std::string name = eq == std::string::npos ? "" : Trim(line.substr(0, eq));
        if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string::npos)
            throw std::runtime_error(origin + ":" + std::to_string(number) + ": expected name = value");
        // A line without '=' got an empty name and has already thrown, so eq is a real position.
        std::string value = Trim(line.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        entries.emplace_back(name, value);
    }
    return entries;
}

}  // namespace Scores
