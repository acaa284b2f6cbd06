/*
 * Keeps the collection flag and user properties in memory and logs every call that sets them.
 */
#include "loading/LogAnalyticsService.h"

#include <fmt/format.h>

#include "engine/Log.h"

namespace Fundamental {

void LogAnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    _collectionEnabled = enabled;
    Engine::Log::Info(fmt::format("Analytics collection {0}", enabled ? "enabled" : "disabled"));
}

void LogAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    // Setting a name again replaces its value, while the log still shows both calls.
    _userProperties[name] = value;
    Engine::Log::Info(fmt::format("Analytics user property {0} = {1}", name, value));
}

std::string LogAnalyticsService::UserProperty(const std::string& name) const {
    // A lookup with find adds no entry; an unset name and one set to empty text read the same.
    const auto found = _userProperties.find(name);
    return found == _userProperties.end() ? std::string() : found->second;
}

}  // namespace Fundamental
