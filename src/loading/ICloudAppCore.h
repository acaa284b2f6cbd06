#pragma once
#include <functional>

#include "loading/DependencyStatus.h"

namespace Fundamental {

// The cloud SDK's app core: the dependency check start-up waits for.
class ICloudAppCore {
public:
    virtual ~ICloudAppCore() = default;
    // Checks and repairs what it can; onDone runs on the main thread later.
    virtual void CheckAndFixDependencies(std::function<void()> onDone) = 0;
    // The status now, synchronously.
    virtual DependencyStatus CheckDependencies() = 0;
    // Creates the default app instance if there is none yet.
    virtual void DefaultInstance() = 0;
};

}  // namespace Fundamental
