/*
 * Takes the rewarded card through load, show, reward and close. LoadAd sets a flag on the SDK's
 * thread; Show spends it and gives the presenter two callbacks. Each callback posts its event, and
 * since posted work runs in order, a reward raised before the close also arrives before it.
 */
#include "services/ads/HouseRewardedVideo.h"

#include "services/ads/HouseAdsSdk.h"

namespace Fundamental::Ads {

HouseRewardedVideo::~HouseRewardedVideo() { SetEvents({}); }

void HouseRewardedVideo::SetEvents(RewardedVideoEvents events) {
    std::lock_guard lock(_state->lock);
    _state->events = std::move(events);
}

void HouseRewardedVideo::Raise(const std::shared_ptr<State>& state, std::function<void()> RewardedVideoEvents::*event) {
    std::function<void()> handler;
    {
        std::lock_guard lock(state->lock);
        handler = state->events.*event;
    }
    if (handler) handler();
}

void HouseRewardedVideo::LoadAd(const std::string&) {
    _state->loaded = false;
    _sdk.Post([state = _state, sdk = &_sdk] {
        // Unlike an interstitial, this needs no ad from the list: a presenter that can draw is
        // enough.
        if (!sdk->CanPresent()) return Raise(state, &RewardedVideoEvents::failedToLoad);
        state->loaded = true;
        Raise(state, &RewardedVideoEvents::loaded);
    });
}

void HouseRewardedVideo::Show() {
    IAdPresenter* presenter = _sdk.Presenter();
    // Without a presenter the flag is left alone; with one, the exchange clears it, so a second
    // Show needs a new load.
    if (!presenter || !_state->loaded.exchange(false)) return;
    _sdk.Post([state = _state] {
        Raise(state, &RewardedVideoEvents::opening);
        Raise(state, &RewardedVideoEvents::started);
    });
    auto rewarded = [state = _state, sdk = &_sdk] {
        sdk->Post([state] {
            // Raise takes only handlers without arguments, so this one, which carries a type and
            // an amount, repeats its copy-then-call steps.
            std::function<void(const std::string&, double)> handler;
            {
                std::lock_guard lock(state->lock);
                handler = state->events.rewarded;
            }
            if (handler) handler(REWARD_TYPE, 1);
        });
    };
    auto closed = [state = _state, sdk = &_sdk] { sdk->Post([state] { Raise(state, &RewardedVideoEvents::closed); }); };
    presenter->ShowRewardedCard(std::move(rewarded), std::move(closed));
}

}  // namespace Fundamental::Ads
