/*
 * Lists a zip archive's entries without unpacking any data. Read finds the end record from the
 * back of the file, takes the directory's place and entry count from it, then walks the entries
 * one by one, passing each name to Refusal. The first damaged record or refused name discards the
 * whole list, so a caller gets either every counted entry or none, with the error set.
 */
#include "runtime/requests/ZipDirectory.h"

#include <algorithm>

namespace Libraries {

namespace {

constexpr std::uint32_t END_SIGNATURE = 0x06054b50;
constexpr std::uint32_t ENTRY_SIGNATURE = 0x02014b50;
constexpr size_t END_SIZE = 22;
constexpr size_t ENTRY_SIZE = 46;
constexpr size_t MAX_COMMENT = 0xFFFF;
constexpr unsigned MADE_BY_UNIX = 3;
constexpr std::uint32_t MODE_TYPE = 0170000;
constexpr std::uint32_t MODE_LINK = 0120000;

// Built byte by byte, low byte first as zip stores them, so neither alignment nor the machine's
// byte order matters. Callers must have checked the range, since the span does not.
std::uint32_t U16(std::span<const std::uint8_t> bytes, size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t U32(std::span<const std::uint8_t> bytes, size_t at) { return U16(bytes, at) | U16(bytes, at + 2) << 16; }

}  // namespace

// The empty check must come before front(). Only whole path parts are compared with "..", so
// "a/../b" is refused while "a..b" passes; the trailing slash of "maps/" merely leaves an empty
// last part.
std::string ZipDirectory::Refusal(const std::string& name, bool link) {
    if (link) return "is a link";
    if (name.empty()) return "has no name";
    if (name.find('\0') != std::string::npos) return "holds a NUL";
    if (name.find('\\') != std::string::npos) return "holds a backslash";
    if (name.front() == '/' || (name.size() > 1 && name[1] == ':')) return "is absolute";
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return "climbs out with ..";
        start = end + 1;
    }
    return "";
}

std::vector<ZipDirectory::Entry> ZipDirectory::Read(std::span<const std::uint8_t> bytes, std::string& error) {
    error.clear();
    if (bytes.size() < END_SIZE) {
        error = "not a zip archive";
        return {};
    }
    // The end record sits in the last 22 bytes plus at most a 64 KiB comment.
    size_t end = std::string::npos;
    const size_t lowest = bytes.size() > END_SIZE + MAX_COMMENT ? bytes.size() - END_SIZE - MAX_COMMENT : 0;
    // The decrement in the condition makes the first position tested size - 22: in a 100-byte file
    // the search starts at 78. Going backwards finds the last signature in the file.
    for (size_t at = bytes.size() - END_SIZE + 1; at-- > lowest;) {
        if (U32(bytes, at) == END_SIGNATURE) {
            end = at;
            break;
        }
    }
    if (end == std::string::npos) {
        error = "not a zip archive";
        return {};
    }
    const size_t count = U16(bytes, end + 10);
    const size_t size = U32(bytes, end + 12);
    const size_t offset = U32(bytes, end + 16);
    // The first test keeps end - offset from wrapping below zero, and the subtraction avoids
    // adding two numbers taken from the file.
    if (offset > end || size > end - offset) {
        error = "damaged zip directory";
        return {};
    }
    std::vector<Entry> entries;
    size_t at = offset;
    for (size_t i = 0; i < count; ++i) {
        if (at + ENTRY_SIZE > offset + size || U32(bytes, at) != ENTRY_SIGNATURE) {
            error = "damaged zip directory";
            return {};
        }
        const unsigned madeBy = U16(bytes, at + 4) >> 8;
        const size_t nameLength = U16(bytes, at + 28);
        const size_t extraLength = U16(bytes, at + 30);
        const size_t commentLength = U16(bytes, at + 32);
        const std::uint32_t attributes = U32(bytes, at + 38);
        // Name, extra field and comment follow the fixed 46 bytes, so an entry "a.txt" with
        // neither of the others puts the next one 51 bytes on.
        const size_t next = at + ENTRY_SIZE + nameLength + extraLength + commentLength;
        if (next > offset + size) {
            error = "damaged zip directory";
            return {};
        }
        Entry entry;
        entry.name.assign(reinterpret_cast<const char*>(bytes.data() + at + ENTRY_SIZE), nameLength);
        // The upper half of the attributes is a Unix mode only if a Unix system made the entry.
        // Mode 0120777 masked with 0170000 leaves 0120000, a link.
        const bool link = madeBy == MADE_BY_UNIX && ((attributes >> 16) & MODE_TYPE) == MODE_LINK;
        if (std::string why = Refusal(entry.name, link); !why.empty()) {
            error = "entry '" + entry.name + "' " + why;
            return {};
        }
        // The name has a last character here because Refusal turned empty ones away.
        entry.directory = entry.name.back() == '/';
        entries.push_back(std::move(entry));
        at = next;
    }
    return entries;
}

}  // namespace Libraries
