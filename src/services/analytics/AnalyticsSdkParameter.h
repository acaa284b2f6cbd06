#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace Fundamental {

// A typed event parameter as the cloud analytics SDK takes it.
struct AnalyticsSdkParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;

    friend bool operator==(const AnalyticsSdkParameter&, const AnalyticsSdkParameter&) = default;
};

}  // namespace Fundamental
