/*
 * Turns a value of unknown type into text by trying one type after another. Empty values, texts
 * and bools are handled first, then AppendIf is tried for each number type, and what is left falls
 * back to the type's name.
 */
#include "services/analytics/AnalyticParameter.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "data/TypeName.h"

namespace Fundamental {

namespace {

template <class T>
bool AppendIf(const std::any& value, std::string& out) {
    // any_cast matches the exact type and converts nothing, so a number type missing from the
    // caller's list would come out as a type name.
    const T* typed = std::any_cast<T>(&value);
    if (typed == nullptr) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // Shortest text that reads back as the same value.
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *typed);
        // to_chars writes no terminating zero, so the returned end pointer bounds the text: 0.5
        // gives "0.5" and 1.0 gives "1".
        out.assign(buffer, result.ptr);
    } else {
        out = std::to_string(*typed);
    }
    return true;
}

}  // namespace

std::string AnalyticParameter::ValueText(const std::any& value) {
    if (!value.has_value()) return {};
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    if (const auto* view = std::any_cast<std::string_view>(&value)) return std::string(*view);
    // A null pointer becomes an empty text, since building a string from it would be undefined.
    if (const auto* chars = std::any_cast<const char*>(&value)) return *chars ? std::string(*chars) : std::string();
    if (const auto* flag = std::any_cast<bool>(&value)) return *flag ? "true" : "false";
    std::string out;
    if (AppendIf<int>(value, out) || AppendIf<unsigned>(value, out) || AppendIf<long>(value, out) ||
        AppendIf<unsigned long>(value, out) || AppendIf<long long>(value, out) ||
        AppendIf<unsigned long long>(value, out) || AppendIf<short>(value, out) ||
        AppendIf<unsigned short>(value, out) || AppendIf<float>(value, out) || AppendIf<double>(value, out))
        return out;
    return Fundamental::TypeName(value.type());
}

}  // namespace Fundamental
