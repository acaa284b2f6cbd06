#pragma once
#include "runtime/DebugCommands.h"

namespace Fundamental::Ads {
class Ads;
}

namespace Fundamental::Ads {

// The console's ad checks: an interstitial at "finish_home" and a rewarded
// video that rewards nothing. Registered for as long as this lives.
class AdsDebugCommands {
public:
    static constexpr const char* SHOW_INTERSTITIAL = "ShowInterstitialDebugCommand";
    static constexpr const char* SHOW_REWARD_AD = "ShowRewardAdDebugCommand";

    AdsDebugCommands(Libraries::DebugCommands& commands, Ads& ads);
    AdsDebugCommands(const AdsDebugCommands&) = delete;
    AdsDebugCommands& operator=(const AdsDebugCommands&) = delete;
    ~AdsDebugCommands();

private:
    Libraries::DebugCommands& _commands;
    Libraries::DebugCommands::Id _interstitial = 0;
    Libraries::DebugCommands::Id _rewarded = 0;
};

}  // namespace Fundamental::Ads
