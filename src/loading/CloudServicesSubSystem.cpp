/*
 * Turns the answer of the cloud dependency check into a status that others can poll. Start hands
 * the core a callback, which leads to OnChecked; there analytics and the Initialize subscriber are
 * served before the status is stored, so whoever waits for it finds that work done.
 */
#include "loading/CloudServicesSubSystem.h"

#include <exception>

#include <fmt/format.h>

#include "engine/Log.h"
#include "loading/VersionNumber.h"

namespace Fundamental {

CloudServicesSubSystem::CloudServicesSubSystem(ICloudAppCore& appCore, IAnalyticsService& analytics,
                                               std::string appVersion)
    : _appCore(appCore), _analytics(analytics), _appVersion(std::move(appVersion)) {}

void CloudServicesSubSystem::Start() {
    std::weak_ptr<bool> alive = _alive;
    // The answer may come after this object has gone. The weak pointer expires with it and is
    // tested before `this` is used.
    _appCore.CheckAndFixDependencies([this, alive] {
        if (!alive.expired()) OnChecked();
    });
}

void CloudServicesSubSystem::OnChecked() {
    // The answer of the asynchronous check is not trusted: ask again now.
    const DependencyStatus status = _appCore.CheckDependencies();
    if (status != DependencyStatus::Available) {
        Engine::Log::Error(fmt::format("Could not resolve all cloud dependencies: {0}", static_cast<int>(status)));
    } else {
        _appCore.DefaultInstance();
        _analytics.SetAnalyticsCollectionEnabled(true);
        const VersionNumber::Result number = VersionNumber::From(_appVersion);
        // A version that cannot be parsed costs only this property; the status still turns
        // Available.
        if (number.Ok()) _analytics.SetUserProperty("version_number", number.value);
        else Engine::Log::Error("Analytics user property version_number not set - " + number.error);
        try {
            // Read at this moment, so a subscriber must be set before the answer arrives.
            if (Initialize) Initialize();
        } catch (const std::exception& ex) {
            // A failing subscriber must not keep everyone waiting for the status.
            Engine::Log::Error(fmt::format("Cloud services Initialize failed - {0}", ex.what()));
        } catch (...) {
            Engine::Log::Error("Cloud services Initialize failed - unknown error");
        }
    }
    _status = status;
}

}  // namespace Fundamental
