/*
 * Takes an interstitial through load, show and close. LoadAd posts a job that picks the card and
 * sets `loaded`; Show spends that flag, hands the card to the presenter and posts the events, so
 * handlers run on the SDK's thread.
 */
#include "services/ads/HouseInterstitialAd.h"

#include "services/ads/HouseAdsSdk.h"

namespace Fundamental::Ads {

HouseInterstitialAd::HouseInterstitialAd(HouseAdsSdk& sdk, std::string unit) : _sdk(sdk), _unit(std::move(unit)) {}

// Posted jobs may still hold the shared state; with its handlers emptied, a later Raise finds
// nothing to call.
HouseInterstitialAd::~HouseInterstitialAd() { SetEvents({}); }

void HouseInterstitialAd::SetEvents(InterstitialAdEvents events) {
    std::lock_guard lock(_state->lock);
    _state->events = std::move(events);
}

void HouseInterstitialAd::Raise(const std::shared_ptr<State>& state,
                                std::function<void()> InterstitialAdEvents::*event) {
    std::function<void()> handler;
    {
        std::lock_guard lock(state->lock);
        handler = state->events.*event;
    }
    // Called outside the lock, so a handler may itself call SetEvents without deadlocking.
    if (handler) handler();
}

void HouseInterstitialAd::LoadAd() {
    _state->loaded = false;
    _sdk.Post([state = _state, sdk = &_sdk] {
        HouseAd ad;
        if (!sdk->CanPresent() || !sdk->NextAd(ad)) return Raise(state, &InterstitialAdEvents::failedToLoad);
        {
            std::lock_guard lock(state->lock);
            state->ad = ad;
        }
        // Set after the card is stored, so a Show that sees the flag finds the card in place.
        state->loaded = true;
        Raise(state, &InterstitialAdEvents::loaded);
    });
}

void HouseInterstitialAd::Show() {
    IAdPresenter* presenter = _sdk.Presenter();
    // The exchange takes the flag in one step: one load gives at most one show.
    if (!presenter || !_state->loaded.exchange(false)) return;
    HouseAd ad;
    {
        std::lock_guard lock(_state->lock);
        ad = _state->ad;
    }
    _sdk.Post([state = _state] { Raise(state, &InterstitialAdEvents::opening); });
    presenter->ShowInterstitialCard(
        ad, [state = _state, sdk = &_sdk] { sdk->Post([state] { Raise(state, &InterstitialAdEvents::closed); }); });
}

}  // namespace Fundamental::Ads
