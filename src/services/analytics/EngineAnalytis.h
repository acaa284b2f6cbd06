#pragma once
#include "services/analytics/BaseAnalytis.h"

namespace Fundamental {

// The engine's own analytics service. Desktop has none, so this backend
// only shapes the parameters the way that service would take them.
class EngineAnalytis : public BaseAnalytis {
public:
    void LogEvent(const std::string& name, const std::vector<AnalyticParameter>& parameters) override;
};

}  // namespace Fundamental
