#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace BrixoTest {

// A well-formed PNG start that claims any size: signature, an 8-bit RGBA
// IHDR with its CRC, one IDAT holding a single zero byte, IEND. Under 80
// bytes whatever it claims; a decoder that trusts IHDR allocates for the
// claim before it finds the data missing.
inline std::vector<std::uint8_t> PngDeclaring(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto put32 = [&out](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    const auto chunk = [&](const std::string& type, const std::vector<std::uint8_t>& data) {
        put32(static_cast<std::uint32_t>(data.size()));
        std::uint32_t crc = 0xFFFFFFFF;
        const auto feed = [&crc, &out](std::uint8_t byte) {
            out.push_back(byte);
            crc ^= byte;
            for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        };
        for (char c : type) feed(static_cast<std::uint8_t>(c));
        for (std::uint8_t byte : data) feed(byte);
        put32(crc ^ 0xFFFFFFFF);
    };
    std::vector<std::uint8_t> ihdr;
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) ihdr.push_back(static_cast<std::uint8_t>(v >> shift));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter variant, not interlaced
    chunk("IHDR", ihdr);
    // A zlib stream with one stored byte, and its Adler-32.
    chunk("IDAT", {0x78, 0x01, 0x01, 0x01, 0x00, 0xFE, 0xFF, 0x00, 0x00, 0x01, 0x00, 0x01});
    chunk("IEND", {});
    return out;
}

}  // namespace BrixoTest
