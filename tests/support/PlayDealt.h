#pragma once
#include <string>

#include "FirstFitPlayer.h"
#include "server/ModeRules.h"

namespace BrixoTest {

// A game the service dealt, played to its end by the first-fit player as the
// game would play it: the mode as the shipped master describes it, the pieces
// from the service's seed (16 hex digits). Needs BRIXO_ASSETS_DIR.
inline void PlayDealt(Blocks::BrixoGame& game, const std::string& mode, const std::string& seedHex,
                      double secondsPerMove = 1.0) {
    for (const Blocks::MasterMode& m :
         Scores::ModeRules::ModesOf(std::string(BRIXO_ASSETS_DIR) + "/DefaultMaster.json"))
        if (m.id == mode) game.masterMode = m;
    game.Seed(*Blocks::BrixoGame::RawData::ParseHex(seedHex));
    game.Initialized();
    while (PlayFirstFit(game, secondsPerMove)) {}
}

}  // namespace BrixoTest
