#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Libraries {

// The entry list of a zip archive, read from its central directory, with
// the names checked before any reader sees them: a bundle comes from a
// server, and one hostile name must turn the whole bundle away.
class ZipDirectory {
public:
    struct Entry {
        std::string name;
        bool directory = false;
    };

    // The entries in archive order, or an empty list and `error` set.
    static std::vector<Entry> Read(std::span<const std::uint8_t> bytes, std::string& error);

    // Why an entry name is refused ("" when it is fine).
    static std::string Refusal(const std::string& name, bool link);
};

}  // namespace Libraries
