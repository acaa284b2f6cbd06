#pragma once
#include <string>
#include <vector>

#include "services/analytics/AnalyticsSdkParameter.h"

namespace Fundamental {

// The cloud analytics SDK: the four operations the game uses. Main thread.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsSdkParameter>& parameters) = 0;
    virtual void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace Fundamental
