#pragma once
#include "loading/ICloudAppCore.h"

namespace Fundamental {

// The desktop has nothing to install: the check reports Available in the
// frame after it was started, through the main-thread queue like a real SDK.
class DesktopCloudAppCore : public ICloudAppCore {
public:
    void CheckAndFixDependencies(std::function<void()> onDone) override;
    DependencyStatus CheckDependencies() override { return DependencyStatus::Available; }
    void DefaultInstance() override {}
};

}  // namespace Fundamental
