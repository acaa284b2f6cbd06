#pragma once
#include "loading/BaseBehaviour.h"

namespace Fundamental {

// The base of the long-lived service components.
class BaseSubSystem : public BaseBehaviour {};

}  // namespace Fundamental
