/*
 * Puts best scores in parsed JSON right before they are used as fields. Higher picks between two
 * values of a repeated key, and Repair corrects a whole parsed record in place. Both rely on
 * Numeric, so a digit string and a plain number are judged alike. Higher returns its choice in the
 * stored form and leaves the conversion to Repair, which adds a line to `problems` for each value
 * it refuses or caps.
 */
#include "data/records/BestScores.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

namespace Blocks {

namespace {

using Fundamental::Json::Value;

// The last key belongs to the entries of Records; the other four sit on the record itself, so
// Repair walks the two groups separately.
constexpr std::array<std::string_view, 5> BEST_KEYS{"hightScoreClassic", "hightScoreQuickThing", "hightScoreTimeLimit",
                                                    "totalScore", "hightScore"};

bool Digits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// A digit string as the number it spells (past MAX: MAX + 1); others as they are.
Value Numeric(const Value& value) {
    if (!value.is_string() || !Digits(value.get_ref<const std::string&>())) return value;
    uint64_t number = 0;
    for (const char c : value.get_ref<const std::string&>()) {
        number = number * 10 + static_cast<uint64_t>(c - '0');
        // Stopping at the first excess keeps the product far below the uint64_t limit, so a digit
        // string of any length cannot wrap: "2147483648" and a hundred nines both give 2147483648.
        if (number > static_cast<uint64_t>(BestScores::MAX)) return static_cast<uint64_t>(BestScores::MAX) + 1;
    }
    return number;
}

std::optional<double> NumberOf(const Value& value) {
    const Value numeric = Numeric(value);
    if (!numeric.is_number()) return std::nullopt;
    return numeric.get<double>();
}

// One best of `object`: read as a number where it can be, kept within range.
void RepairBest(Value& object, const char* key, const std::string& path, std::vector<std::string>& problems) {
    if (!object.is_object()) return;
    const auto found = object.find(key);
    if (found == object.end()) return;
    Value& value = found.value();
    value = Numeric(value);
    if (!value.is_number()) return;  // the field reader names it
    const double number = value.get<double>();
    if (number < 0) {
        // The text is built before the erase, which destroys what `value` refers to.
        problems.push_back(path + ": negative value " + value.dump() + " refused, read as 0");
        object.erase(key);
    } else if (number > static_cast<double>(BestScores::MAX)) {
        problems.push_back(path + ": " + value.dump() + " is past the highest score, read as 2147483647");
        value = BestScores::MAX;
    }
}

}  // namespace

bool BestScores::IsBest(std::string_view key) {
    return std::find(BEST_KEYS.begin(), BEST_KEYS.end(), key) != BEST_KEYS.end();
}

Value BestScores::Higher(const std::string& key, Value first, Value later) {
    if (key == "Records" && first.is_array() && later.is_array()) {
        // The joined list may name a mode twice; UserBlocks::MergeRepeatedModes folds such entries
        // together.
        for (auto& entry : later) first.push_back(std::move(entry));
        return first;
    }
    if (!IsBest(key)) return first;
    const auto a = NumberOf(first);
    const auto b = NumberOf(later);
    // A tie keeps the first value, and a first value that is no number loses to a later one that
    // is: "120" against 95 stays "120", null against 95 gives 95.
    if (b && (!a || *b > *a)) return later;
    return first;
}

void BestScores::Repair(Value& record, std::vector<std::string>& problems) {
    if (!record.is_object()) return;
    for (const char* key : {"hightScoreClassic", "hightScoreQuickThing", "hightScoreTimeLimit", "totalScore"})
        RepairBest(record, key, key, problems);
    if (const auto records = record.find("Records"); records != record.end() && records->is_array()) {
        for (std::size_t i = 0; i < records->size(); ++i)
            RepairBest((*records)[i], "hightScore", "Records[" + std::to_string(i) + "].hightScore", problems);
    }
    const auto game = record.find("backupGame");
    if (game == record.end() || !game->is_object()) return;
    const auto score = game->find("score");
    if (score != game->end() && score->is_number() && score->get<double>() < 0) {
        problems.push_back("backupGame.score: negative value " + score->dump() + " refused, read as 0");
        score.value() = 0;
    }
}

}  // namespace Blocks
