#pragma once
#include <string>
#include <vector>

#include "services/analytics/AnalyticParameter.h"

namespace Fundamental {

// One analytics backend behind the Analytics facade. Both operations do
// nothing here, so a backend overrides only what it sends.
class BaseAnalytis {
public:
    BaseAnalytis() = default;
    BaseAnalytis(const BaseAnalytis&) = delete;
    BaseAnalytis& operator=(const BaseAnalytis&) = delete;
    virtual ~BaseAnalytis() = default;

    virtual void LogEvent(const std::string& /*name*/, const std::vector<AnalyticParameter>& /*parameters*/) {}
    virtual void SetCurrentScreen(const std::string& /*screenName*/, const std::string& /*screenClass*/) {}
};

}  // namespace Fundamental
