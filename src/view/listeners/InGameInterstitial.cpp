/*
 * Turns two play events into ad requests, passing on just a placement name and ignoring the
 * event's details.
 */
#include "view/listeners/InGameInterstitial.h"

#include "services/ads/Ads.h"

namespace Fundamental::Ads {

void InGameInterstitial::OnCleanUp(const ::Blocks::CleanUpResult&) { _ads.Interstitial("clean_line"); }

void InGameInterstitial::InsertCommand(const ::Blocks::InsertCommand&) { _ads.Interstitial("play_block"); }

}  // namespace Fundamental::Ads
