/*
 * Turns a game's moves into compact URL-safe text and back. Encode writes a version byte, then for
 * each move a tag, a cell byte for placements and the time since the latest earlier move as a
 * varint, and wraps the bytes in unpadded base64. Decode walks the same layout through a Reader
 * and throws on malformed input instead of returning a partial log. Both directions depend on the
 * same tags and field order, so a layout change has to be made in both.
 */
#include "game/flow/MoveLog.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Blocks {

namespace {

constexpr uint8_t VERSION = 1;
constexpr uint8_t TAG_REVIVE = 3;
constexpr uint8_t TAG_DECLINE = 4;
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Writes seven bits a byte, lowest first, with the high bit set on all but the last: 300 becomes
// 0xAC 0x02. Small values, the usual time gaps, take one or two bytes.
void PutVarint(std::vector<uint8_t>& out, uint32_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
}

std::string ToBase64(const std::vector<uint8_t>& bytes) {
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        uint32_t chunk = static_cast<uint32_t>(bytes[i]) << 16;
        if (n > 1) chunk |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (n > 2) chunk |= bytes[i + 2];
        // A group of n bytes gives n + 1 characters and no padding, so 4 bytes become 4 + 2 = 6
        // characters.
        for (std::size_t k = 0; k < n + 1; ++k) text.push_back(ALPHABET[(chunk >> (18 - 6 * k)) & 63]);
    }
    return text;
}

// Each character's 6-bit value, 64 for a character outside the alphabet.
const std::array<uint8_t, 256>& Values() {
    static const std::array<uint8_t, 256> values = [] {
        std::array<uint8_t, 256> v{};
        v.fill(64);
        for (uint8_t i = 0; i < 64; ++i) v[static_cast<unsigned char>(ALPHABET[i])] = i;
        return v;
    }();
    return values;
}

std::vector<uint8_t> FromBase64(const std::string& text) {
    // One left-over character carries only 6 bits, too few for a byte, so no encoding has such a
    // length.
    if (text.size() % 4 == 1) throw std::invalid_argument("move log has a truncated character group");
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() * 3 / 4);
    uint32_t chunk = 0;
    int bits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const uint8_t value = Values()[static_cast<unsigned char>(text[i])];
        if (value == 64) throw std::invalid_argument("move log has a stray character at " + std::to_string(i));
        chunk = (chunk << 6) | value;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>(chunk >> bits));
            // Keeps only the bits not yet written out, at most 6, so chunk never outgrows its 32
            // bits however long the text is.
            chunk &= (1u << bits) - 1;
        }
    }
    return bytes;
}

// A cursor over bytes it does not own; they must outlive it. The move index passed in is
// zero-based and serves only the error text, which counts from one.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : _bytes(bytes) {}
    bool Done() const { return _at >= _bytes.size(); }
    uint8_t Byte(std::size_t move) {
        if (Done()) throw std::invalid_argument("move log ends inside move " + std::to_string(move + 1));
        return _bytes[_at++];
    }
    uint32_t Varint(std::size_t move) {
        uint64_t v = 0;
        // Five groups hold 35 bits, more than a uint32_t, hence the 64-bit sum and the range
        // check. A fifth byte that still asks for more ends the loop and throws as well.
        for (int shift = 0; shift < 35; shift += 7) {
            const uint8_t b = Byte(move);
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) {
                if (v > UINT32_MAX) break;
                return static_cast<uint32_t>(v);
            }
        }
        throw std::invalid_argument("move " + std::to_string(move + 1) + " has a time out of range");
    }

private:
    const std::vector<uint8_t>& _bytes;
    std::size_t _at = 0;
};

}  // namespace

void MoveLog::Place(int slot, int x, int y, uint32_t timeMs) {
    // Encode packs x and y into four bits each and writes the slot itself as the tag, so slots
    // must stay below TAG_REVIVE.
    if (slot < 0 || slot > 2 || x < 0 || x > 15 || y < 0 || y > 15)
        throw std::invalid_argument("a move outside the board cannot be logged");
    moves.push_back(
        {Move::Kind::Place, static_cast<int8_t>(slot), static_cast<int8_t>(x), static_cast<int8_t>(y), timeMs});
}

void MoveLog::Revive(bool taken, uint32_t timeMs) {
    moves.push_back({taken ? Move::Kind::Revive : Move::Kind::Decline, 0, 0, 0, timeMs});
}

int MoveLog::RevivesTaken() const {
    return static_cast<int>(
        std::count_if(moves.begin(), moves.end(), [](const Move& m) { return m.kind == Move::Kind::Revive; }));
}

int MoveLog::Placements() const {
    return static_cast<int>(
        std::count_if(moves.begin(), moves.end(), [](const Move& m) { return m.kind == Move::Kind::Place; }));
}

std::string MoveLog::Encode() const {
    std::vector<uint8_t> bytes{VERSION};
    bytes.reserve(moves.size() * 4 + 1);
    uint32_t last = 0;
    for (const Move& m : moves) {
        switch (m.kind) {
            case Move::Kind::Place:
                bytes.push_back(static_cast<uint8_t>(m.slot));
                bytes.push_back(static_cast<uint8_t>((m.x << 4) | m.y));
                break;
            case Move::Kind::Revive: bytes.push_back(TAG_REVIVE); break;
            case Move::Kind::Decline: bytes.push_back(TAG_DECLINE); break;
        }
        // Deltas keep it short; a clock that went back counts as no time.
        PutVarint(bytes, m.timeMs >= last ? m.timeMs - last : 0);
        // Taking the maximum matches the decoder's running sum: times 500, 400, 700 are written as
        // 500, 0, 200 and read back as 500, 500, 700.
        last = std::max(last, m.timeMs);
    }
    return ToBase64(bytes);
}

MoveLog MoveLog::Decode(const std::string& text) {
    MoveLog log;
    if (text.empty()) return log;
    // Checked before decoding, so an overlong text is refused before any buffer is sized from it.
    if (text.size() > MAX_MOVES * 8) throw std::invalid_argument("move log is too long");
    const std::vector<uint8_t> bytes = FromBase64(text);
    Reader in(bytes);
    if (in.Byte(0) != VERSION) throw std::invalid_argument("move log has an unknown version");
    uint64_t time = 0;
    while (!in.Done()) {
        const std::size_t index = log.moves.size();
        if (index >= MAX_MOVES) throw std::invalid_argument("move log has too many moves");
        const uint8_t tag = in.Byte(index);
        Move m;
        if (tag <= 2) {
            const uint8_t cell = in.Byte(index);
            m.kind = Move::Kind::Place;
            m.slot = static_cast<int8_t>(tag);
            m.x = static_cast<int8_t>(cell >> 4);
            m.y = static_cast<int8_t>(cell & 15);
        } else if (tag == TAG_REVIVE || tag == TAG_DECLINE) {
            m.kind = tag == TAG_REVIVE ? Move::Kind::Revive : Move::Kind::Decline;
        } else {
            throw std::invalid_argument("move " + std::to_string(index + 1) + " is of an unknown kind");
        }
        // Each gap fits 32 bits but their sum may not, so the sum is kept in 64 bits and checked
        // before narrowing.
        time += in.Varint(index);
        if (time > UINT32_MAX)
            throw std::invalid_argument("move " + std::to_string(index + 1) + " has a time out of range");
        m.timeMs = static_cast<uint32_t>(time);
        log.moves.push_back(m);
    }
    return log;
}

}  // namespace Blocks
