/*
 * Reads and replaces whole files, reporting failure through the return value and a message in
 * error.
 */
#include "loading/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Fundamental {

std::optional<std::string> TextFile::Read(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = ec ? ec.message() : "no such file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // Checked before reading, so an oversized file is not pulled into memory; exactly MAX_BYTES
    // still passes.
    if (size > MAX_BYTES) {
        error = "file of " + std::to_string(size) + " bytes is larger than " + std::to_string(MAX_BYTES);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "read failed";
        return std::nullopt;
    }
    return text;
}

bool TextFile::WriteReplacing(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::filesystem::path temporary = path;
    // The new text goes to a file beside the target, for example remote-config.json.tmp, so a
    // failed write leaves the old file as it was.
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename, which Windows can refuse for an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = std::strerror(errno);
            return false;
        }
        out << text;
        // Buffered text may fail only when flushed, so the state is tested after this.
        out.flush();
        if (!out) {
            error = "write failed";
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The message is taken first, because remove overwrites ec.
        error = ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace Fundamental
