#pragma once

namespace Fundamental {

// Whether the cloud services can be used; only Available (0) means yes.
enum class DependencyStatus : int {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,  // nothing checked yet
};

}  // namespace Fundamental
