#pragma once
#include <cstddef>
#include <string_view>

#include "data/json/JsonCodec.h"

namespace Fundamental::Json {

// The one cap on every JSON text the game reads or writes: records, the
// master document, remote configuration, simulator input. The JSON library
// copies and writes values recursively, so a text nested a few ten thousand
// levels deep overflows the stack; no record of ours nests past a dozen.
class JsonLimits {
public:
    static constexpr int MAX_DEPTH = 64;
    // Far above any document of ours (the master is a few kilobytes), low
    // enough that a runaway file is refused before it is parsed.
    static constexpr std::size_t MAX_BYTES = 16 * 1024 * 1024;

    // DecodeError when the text is longer than MAX_BYTES or nests arrays and
    // objects deeper than MAX_DEPTH. One pass over the text, no recursion;
    // brackets inside strings do not count.
    static void CheckText(std::string_view text);
    // The same depth rule for a value about to be written, without recursion.
    static void CheckValue(const Value& value);
};

}  // namespace Fundamental::Json
