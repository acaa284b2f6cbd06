#pragma once
#include <string>
#include <string_view>

namespace Fundamental {

// The bare class name of T ("MasterMode"), as log lines print it. C++ has no
// reflection, but the compiler spells T out in the function signature.
template <typename T>
constexpr std::string_view QualifiedTypeName() {
    std::string_view signature = __PRETTY_FUNCTION__;
    const std::size_t start = signature.find("T = ") + 4;
    const std::size_t end = signature.find_first_of(";]", start);
    return signature.substr(start, end - start);
}

template <typename T>
std::string TypeName() {
    std::string_view name = QualifiedTypeName<T>();
    const std::size_t colon = name.rfind("::");
    if (colon != std::string_view::npos) name.remove_prefix(colon + 2);
    return std::string(name);
}

}  // namespace Fundamental
