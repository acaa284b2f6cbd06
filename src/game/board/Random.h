#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Blocks {

// PCG32 (XSH RR, 64-bit state, fixed stream): a seed gives the same draws on
// every machine and compiler, and the whole state is one number that travels
// in a saved game. Bounded draws are our own rejection sampling, never a
// standard distribution, whose results differ between standard libraries.
class Random {
public:
    Random() : Random(0) {}
    explicit Random(uint64_t seed) { Reseed(seed); }

    void Reseed(uint64_t seed) {
        _state = 0;
        Next();
        _state += seed;
        Next();
    }

    // Another stream of the same family; only the reference vectors need one.
    static Random WithStream(uint64_t seed, uint64_t stream) {
        Random r;
        r._increment = (stream << 1u) | 1u;
        r.Reseed(seed);
        return r;
    }

    // The generator exactly as it stands: a restored copy draws what this one would.
    uint64_t State() const { return _state; }
    static Random FromState(uint64_t state) {
        Random r;
        r._state = state;
        return r;
    }

    uint32_t Next() {
        const uint64_t old = _state;
        _state = old * MULTIPLIER + _increment;
        const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    uint64_t Next64() {
        const uint64_t high = Next();
        return (high << 32) | Next();
    }

    // Uniform in [0, n).
    int Range(int n) {
        if (n <= 0) throw std::invalid_argument("random range must be positive");
        const auto bound = static_cast<uint32_t>(n);
        // Draws below 2^32 mod bound would favour low values. Shuffles ask
        // for small ranges all the time: theirs come from a table.
        const uint32_t threshold = bound < SMALL_RANGES ? SmallThresholds()[bound] : (0u - bound) % bound;
        uint32_t draw;
        do {
            draw = Next();
        } while (draw < threshold);
        return static_cast<int>(draw % bound);
    }

    template <typename T>
    void Shuffle(std::vector<T>& list) {
        Shuffle(list.data(), static_cast<int>(list.size()));
    }
    template <typename T, std::size_t N>
    void Shuffle(std::array<T, N>& list) {
        Shuffle(list.data(), static_cast<int>(N));
    }

    template <typename T>
    const T& ChoseRandom(const std::vector<T>& list) {
        if (list.empty()) throw std::invalid_argument("random choice from an empty list");
        return list[static_cast<std::size_t>(Range(static_cast<int>(list.size())))];
    }

    bool operator==(const Random& other) const { return _state == other._state && _increment == other._increment; }

private:
    template <typename T>
    void Shuffle(T* list, int n) {
        while (n > 1) {
            const int k = Range(n);
            --n;
            std::swap(list[k], list[n]);
        }
    }

    static constexpr uint32_t SMALL_RANGES = 64;
    static const std::array<uint32_t, SMALL_RANGES>& SmallThresholds() {
        static constexpr std::array<uint32_t, SMALL_RANGES> THRESHOLDS = [] {
            std::array<uint32_t, SMALL_RANGES> t{};
            for (uint32_t b = 1; b < SMALL_RANGES; ++b) t[b] = (0u - b) % b;
            return t;
        }();
        return THRESHOLDS;
    }

    static constexpr uint64_t MULTIPLIER = 6364136223846793005ull;
    static constexpr uint64_t INCREMENT = 1442695040888963407ull;
    uint64_t _state = 0;
    uint64_t _increment = INCREMENT;
};

}  // namespace Blocks
