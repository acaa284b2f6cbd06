#pragma once
#include <memory>
#include <string>
#include <vector>

#include "services/analytics/AnalyticParameter.h"
#include "services/analytics/BaseAnalytis.h"

namespace Fundamental {

// The one place the game reports what the player does. Every event and
// screen change goes to each backend, in list order.
class Analytics {
public:
    void LogEvent(const std::string& eventName, const std::vector<AnalyticParameter>& parameters = {});
    void SetCurrentScreen(const std::string& screenName, const std::string& screenClass);

    // The backends, in the order they receive each report.
    std::vector<std::unique_ptr<BaseAnalytis>> analytises;
};

}  // namespace Fundamental
