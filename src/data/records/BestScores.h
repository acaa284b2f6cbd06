#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "data/json/JsonCodec.h"

namespace Blocks {

// The rules that keep a player's best scores and total through damaged or
// odd stored text of UserBlocks: of a key stored twice the higher value
// (and both lists of Records), a best written as a digit string read as its
// number, a best past the int32 range kept as the highest int32, a negative
// one refused.
class BestScores {
public:
    static constexpr int32_t MAX = std::numeric_limits<int32_t>::max();

    // A member of UserBlocks or of one of its Records that holds a best or the total.
    static bool IsBest(std::string_view key);
    // Of a key met twice in one object, the value to keep.
    static Fundamental::Json::Value Higher(const std::string& key, Fundamental::Json::Value first,
                                           Fundamental::Json::Value later);
    // Puts the bests, the total and the saved game's score of a parsed
    // UserBlocks text right, naming what was wrong in `problems`.
    static void Repair(Fundamental::Json::Value& record, std::vector<std::string>& problems);
};

}  // namespace Blocks
