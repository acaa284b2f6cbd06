#pragma once
#include <map>
#include <string>

#include "loading/IAnalyticsService.h"

namespace Fundamental {

// The desktop analytics: nothing leaves the machine; what would be sent is
// logged and kept, so tests and the console can see it.
class LogAnalyticsService : public IAnalyticsService {
public:
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    bool CollectionEnabled() const { return _collectionEnabled; }
    // The value set for name, or empty.
    std::string UserProperty(const std::string& name) const;

private:
    bool _collectionEnabled = false;
    std::map<std::string, std::string> _userProperties;
};

}  // namespace Fundamental
