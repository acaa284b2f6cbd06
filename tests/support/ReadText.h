#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace BrixoTest {

// A whole file as text; empty when it cannot be read.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace BrixoTest
