/*
 * Shows house ads through the window framework: each method packs its texts or callbacks into the
 * card's Argument and passes it to _gui.Show. The callbacks are handed on, not run here. Catalogue
 * supplies the ad texts.
 */
#include "app/HouseAdCards.h"

#include "gui/GUI.h"
#include "gui/windows/InterstitialCard.h"
#include "gui/windows/RewardedCard.h"

namespace App {

// The title and text are copied because the ad is a const reference; closed is moved, so it must
// not be used after this call.
void HouseAdCards::ShowInterstitialCard(const Fundamental::Ads::HouseAd& ad, std::function<void()> closed) {
    _gui.Show<Fundamental::GUI::InterstitialCard>(
        {Fundamental::GUI::InterstitialCard::Argument{ad.title, ad.text, std::move(closed)}});
}

void HouseAdCards::ShowRewardedCard(std::function<void()> rewarded, std::function<void()> closed) {
    _gui.Show<Fundamental::GUI::RewardedCard>(
        {Fundamental::GUI::RewardedCard::Argument{std::move(rewarded), std::move(closed)}});
}

// Titles repeat ("Tip" appears three times), so a title cannot serve as a key. Each \n sets a line
// break by hand.
std::vector<Fundamental::Ads::HouseAd> HouseAdCards::Catalogue() {
    return {
        {"Try Border", "A ring around a blocked centre.\nClear whole rings for 40 points."},
        {"Tip", "Keep a 3 by 3 space free:\nthe big square always fits there."},
        {"Try Bomb", "Bombs count down with every move.\nClear their line before they blow."},
        {"Tip", "Clearing a row and a column\nwith one piece scores them both."},
        {"Try Sudoku", "A 9 by 9 board where the\n3 by 3 squares clear too."},
        {"Tip", "Place the long pieces early,\nwhile the board still has room."},
        {"Try Time Limit", "Three minutes on the clock.\nHow far can you go?"},
        {"Try Faster", "Thirty seconds for each set\nof pieces. Keep moving!"},
    };
}

}  // namespace App
