#pragma once
#include <string>

namespace Fundamental {

// Where the data layer reports what it did and what went wrong. The game
// carries on after an error line; tests capture both kinds.
class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void Info(const std::string& line) = 0;
    virtual void Error(const std::string& line) = 0;
};

}  // namespace Fundamental
