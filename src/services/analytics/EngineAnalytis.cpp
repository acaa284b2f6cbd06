#include "services/analytics/EngineAnalytis.h"

#include <any>
#include <map>

namespace Fundamental {

void EngineAnalytis::LogEvent(const std::string& /*name*/, const std::vector<AnalyticParameter>& parameters) {
    std::map<std::string, std::any> values;
    for (const auto& parameter : parameters) values[parameter.Name] = parameter.Value;
    // Nothing to send it to yet.
}

}  // namespace Fundamental
