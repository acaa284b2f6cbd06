#pragma once
#include <string>

namespace Fundamental {

// The analytics backend as start-up needs it; events come with the
// analytics service itself.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace Fundamental
