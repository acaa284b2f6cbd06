#include "engine/texture/ImageHeader.h"

#include <algorithm>
#include <array>

namespace Engine {

namespace {

std::uint32_t BigEndian32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

std::uint16_t BigEndian16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}

// Every chunk up to IEND lies within the bytes. A chunk that claims more
// than is there is not just cut short: libpng reads it to the claimed end
// for its CRC, a gigabyte of reads for a few bytes of input.
bool ChunksFit(std::span<const std::uint8_t> b) {
    constexpr std::array<std::uint8_t, 4> IEND{'I', 'E', 'N', 'D'};
    std::size_t at = 8;
    while (at + 12 <= b.size()) {
        const std::uint32_t length = BigEndian32(b, at);
        if (length > 0x7FFFFFFF || length > b.size() - at - 12) return false;
        if (std::equal(IEND.begin(), IEND.end(), b.begin() + static_cast<std::ptrdiff_t>(at) + 4)) return true;
        at += 12 + length;
    }
    return false;
}

// The signature, then IHDR, which PNG requires to come first: its width and
// height are what the decoder allocates for.
std::optional<ImageHeader> ReadPng(std::span<const std::uint8_t> b) {
    constexpr std::array<std::uint8_t, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr std::array<std::uint8_t, 4> IHDR{'I', 'H', 'D', 'R'};
    if (b.size() < 24 || !std::equal(SIGNATURE.begin(), SIGNATURE.end(), b.begin())) return std::nullopt;
    if (BigEndian32(b, 8) != 13 || !std::equal(IHDR.begin(), IHDR.end(), b.begin() + 12)) return std::nullopt;
    const std::uint32_t width = BigEndian32(b, 16), height = BigEndian32(b, 20);
    // PNG sizes are at most 2^31 - 1; anything wider is not a PNG.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
    if (!ChunksFit(b)) return std::nullopt;
    return ImageHeader{ImageHeader::Kind::Png, {static_cast<int>(width), static_cast<int>(height)}};
}

// Start of frame markers: baseline, extended, progressive and lossless, in
// Huffman or arithmetic coding. C4 (DHT), C8 (JPG) and CC (DAC) are not.
bool IsStartOfFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// SOI, then marker segments up to the first start of frame, which holds the
// size the decoder uses. Scan data before a frame, or a frame whose height
// comes later (DNL), reads as nothing.
std::optional<ImageHeader> ReadJpeg(std::span<const std::uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 1 < b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte before a marker
            ++at;
            continue;
        }
        at += 2;
        // Markers that stand alone, without a length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return std::nullopt;
        if (at + 2 > b.size()) return std::nullopt;
        const std::uint16_t length = BigEndian16(b, at);
        if (length < 2) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            // Length, precision, height, width.
            if (length < 7 || at + 7 > b.size()) return std::nullopt;
            const int height = BigEndian16(b, at + 3), width = BigEndian16(b, at + 5);
            if (width == 0 || height == 0) return std::nullopt;
            return ImageHeader{ImageHeader::Kind::Jpeg, {width, height}};
        }
        at += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> ImageHeader::Read(std::span<const std::uint8_t> bytes) {
    if (auto png = ReadPng(bytes)) return png;
    return ReadJpeg(bytes);
}

}  // namespace Engine
