#pragma once
#include "data/log/ILogger.h"

namespace Fundamental {

// The logger used until someone installs another one.
class StderrLogger : public ILogger {
public:
    void Info(const std::string& line) override;
    void Error(const std::string& line) override;
};

}  // namespace Fundamental
