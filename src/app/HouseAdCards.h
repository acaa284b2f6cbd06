#pragma once
#include <vector>

#include "services/ads/HouseAd.h"
#include "services/ads/IAdPresenter.h"

namespace Fundamental::GUI {
class GUI;
}

namespace App {

// Draws the house-ads SDK's cards as dialogs of the window framework.
class HouseAdCards : public Fundamental::Ads::IAdPresenter {
public:
    explicit HouseAdCards(Fundamental::GUI::GUI& gui) : _gui(gui) {}

    void ShowInterstitialCard(const Fundamental::Ads::HouseAd& ad, std::function<void()> closed) override;
    void ShowRewardedCard(std::function<void()> rewarded, std::function<void()> closed) override;

    // What the interstitials say: the other modes, and tips.
    static std::vector<Fundamental::Ads::HouseAd> Catalogue();

private:
    Fundamental::GUI::GUI& _gui;
};

}  // namespace App
