#pragma once
#include <functional>

namespace Fundamental::Ads {

// One rewarded-video request: the network runs at most one of the two.
struct Rewarded {
    std::function<void()> OnReward;
    std::function<void()> OnClose;
};

}  // namespace Fundamental::Ads
