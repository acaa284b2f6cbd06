/*
 * Ties two console commands to the ad service: the constructor registers them and keeps their ids,
 * which the destructor hands back to unregister them. Both lambdas hold `ads` by reference, so it
 * must outlive this object.
 */
#include "services/ads/AdsDebugCommands.h"

#include "services/ads/Ads.h"

namespace Fundamental::Ads {

AdsDebugCommands::AdsDebugCommands(Libraries::DebugCommands& commands, Ads& ads) : _commands(commands) {
    _interstitial = _commands.Register(SHOW_INTERSTITIAL, "an interstitial at finish_home",
                                       [&ads] { ads.Interstitial("finish_home"); });
    _rewarded = _commands.Register(SHOW_REWARD_AD, "a rewarded video, no reward",
                                   [&ads] { ads.Rewarded(::Fundamental::Ads::Rewarded{}); });
}

AdsDebugCommands::~AdsDebugCommands() {
    _commands.Unregister(_rewarded);
    _commands.Unregister(_interstitial);
}

}  // namespace Fundamental::Ads
