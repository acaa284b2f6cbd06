#include "services/analytics/Analytics.h"

#include <exception>

#include "engine/Log.h"

namespace Fundamental {

// A backend that fails must not take the game's action with it, nor keep
// the other backends from hearing about it.
void Analytics::LogEvent(const std::string& eventName, const std::vector<AnalyticParameter>& parameters) {
    for (const auto& backend : analytises) {
        if (!backend) continue;
        try {
            backend->LogEvent(eventName, parameters);
        } catch (const std::exception& error) {
            Engine::Log::Error("Analytics: a backend failed on event " + eventName + ": " + error.what());
        }
    }
}

void Analytics::SetCurrentScreen(const std::string& screenName, const std::string& screenClass) {
    for (const auto& backend : analytises) {
        if (!backend) continue;
        try {
            backend->SetCurrentScreen(screenName, screenClass);
        } catch (const std::exception& error) {
            Engine::Log::Error("Analytics: a backend failed on screen " + screenName + ": " + error.what());
        }
    }
}

}  // namespace Fundamental
