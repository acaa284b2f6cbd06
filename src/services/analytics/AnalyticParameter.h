#pragma once
#include <any>
#include <string>

namespace Fundamental {

// One parameter of an analytics event. The game passes texts and 32-bit
// integers; backends decide how each value type travels.
struct AnalyticParameter {
    std::string Name;
    std::any Value;

    // The value's text form: texts as they are, numbers in decimal, bools as
    // "true"/"false", an empty value as "", anything else as its type name.
    static std::string ValueText(const std::any& value);
};

}  // namespace Fundamental
