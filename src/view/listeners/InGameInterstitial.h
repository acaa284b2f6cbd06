#pragma once
#include "view/listeners/BrixoListener.h"

namespace Fundamental::Ads {

class Ads;

// Asks for an interstitial at "clean_line" after each clean-up and at
// "play_block" after each placement; the placements' settings decide
// whether anything shows (both are off in the shipped settings).
class InGameInterstitial : public Game::Blocks::Listeners::BrixoListener {
public:
    explicit InGameInterstitial(Ads& ads) : _ads(ads) {}

    void OnCleanUp(const ::Blocks::CleanUpResult& result) override;
    void InsertCommand(const ::Blocks::InsertCommand& command) override;

private:
    Ads& _ads;
};

}  // namespace Fundamental::Ads
