#pragma once
#include "data/log/ILogger.h"

namespace Fundamental {

// Sends the data store's lines to the program's one log, so that they sit
// in order with everything else: Data::SetLogger(std::make_shared<EngineLogger>()).
class EngineLogger : public ILogger {
public:
    void Info(const std::string& line) override;
    void Error(const std::string& line) override;
};

}  // namespace Fundamental
