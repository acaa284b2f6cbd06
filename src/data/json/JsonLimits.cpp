/*
 * Holds JSON to the size and depth caps at both ends: raw text before a parser runs, a built value
 * before it is dumped. Each check counts the outermost container as level 1, so both draw the line
 * at the same nesting. A breach is thrown as DecodeError; the input is only read.
 */
#include "data/json/JsonLimits.h"

#include <string>
#include <utility>
#include <vector>

namespace Fundamental::Json {

namespace {

DecodeError TooDeep() { return DecodeError("nested deeper than " + std::to_string(JsonLimits::MAX_DEPTH) + " levels"); }

}  // namespace

void JsonLimits::CheckText(std::string_view text) {
    if (text.size() > MAX_BYTES)
        throw DecodeError("text of " + std::to_string(text.size()) + " bytes is longer than " +
                          std::to_string(MAX_BYTES));
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped whatever it is, so \" does not end the
            // string and the brackets after it stay uncounted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                // Sixty-four open brackets pass; the 65th throws.
                if (++depth > MAX_DEPTH) throw TooDeep();
                break;
            case ']':
            case '}':
                // Unbalanced text is the parser's to reject, with its own message.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
}

void JsonLimits::CheckValue(const Value& value) {
    // Containers still to look into, with their depth.
    std::vector<std::pair<const Value*, int>> pending{{&value, 1}};
    while (!pending.empty()) {
        // Copied out, not referenced: pop_back destroys the entry.
        const auto [current, depth] = pending.back();
        pending.pop_back();
        if (!current->is_structured()) continue;
        if (depth > MAX_DEPTH) throw TooDeep();
        for (const auto& child : *current)
            if (child.is_structured()) pending.emplace_back(&child, depth + 1);
    }
}

}  // namespace Fundamental::Json
