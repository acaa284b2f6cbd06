#pragma once
#include <functional>
#include <memory>
#include <string>

#include "loading/BaseSubSystem.h"
#include "loading/BrixoVersion.h"
#include "loading/DependencyStatus.h"
#include "loading/IAnalyticsService.h"
#include "loading/ICloudAppCore.h"

namespace Fundamental {

// Starts the cloud services: runs the dependency check, and when everything
// is available switches analytics on, tags the user with the version number
// and tells the subscribers of Initialize. Others wait for Status() == 0.
class CloudServicesSubSystem : public BaseSubSystem {
public:
    CloudServicesSubSystem(ICloudAppCore& appCore, IAnalyticsService& analytics,
                           std::string appVersion = BRIXO_VERSION);
    CloudServicesSubSystem(const CloudServicesSubSystem&) = delete;
    CloudServicesSubSystem& operator=(const CloudServicesSubSystem&) = delete;

    // Starts the check; its answer arrives on the main thread.
    void Start();

    // UnavailableOther until the check has answered, then its answer, once.
    DependencyStatus Status() const { return _status; }

    // Invoked once the check has succeeded, before Status() turns Available.
    std::function<void()> Initialize;

private:
    void OnChecked();

    ICloudAppCore& _appCore;
    IAnalyticsService& _analytics;
    std::string _appVersion;
    DependencyStatus _status = DependencyStatus::UnavailableOther;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Fundamental
