#pragma once
#include <functional>

#include "data/records/RateMeRecords.h"

namespace Blocks {

// The argument of both rating dialogs.
struct RateMeArgument {
    std::function<void()> OnComplete;  // the flow is over
    std::function<void(UserAction)> OnGreateUserAction;
    std::function<void()> OnGreat;
    std::function<void()> OnNoSoGreate;
};

}  // namespace Blocks
