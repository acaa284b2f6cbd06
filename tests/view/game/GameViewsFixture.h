#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "game/GameViewFixture.h"
#include "view/game/AnimText.h"
#include "view/game/BoomModuleView.h"
#include "view/game/CleanUpView.h"
#include "view/game/GameViews.h"
#include "view/score/ScoreRecorder.h"

namespace BrixoTest {

// A game view with the scoring, clean-up and bomb views attached as the
// game scene attaches them.
class GameViewsFixture : public GameViewFixture {
protected:
    std::unique_ptr<Blocks::GameViews> views = Blocks::GameViews::Attach(*view);

    // Drops piece i with its top-left cell on board cell (x, y).
    void Drop(int i, int x, int y) { Release(Grab(i, BoardCell(x, y))); }
    // Steps until the clean-up has been reported (at most two seconds).
    void UntilCleanUp(std::size_t count = 1) {
        for (int i = 0; i < 120 && listener.cleanUps.size() < count; ++i) Frames(1);
        ASSERT_EQ(listener.cleanUps.size(), count);
    }
    bool HeldInCleanUp() { return Game().CurrentState() == Game().cleanUp.get() && views->CleanUp().Holding(); }
    std::string ScoreText() { return views->ScoreText().GetText(); }
    int HighScore(const std::string& modeId) {
        return Fundamental::Data::Get<Blocks::UserBlocks>()->HightScore(modeId);
    }
    // The high score as written to the device, not just held in memory.
    bool StoredHighScore(int score) {
        return storage->GetString("Blocks_UserBlocks", "").find("\"hightScore\":" + std::to_string(score)) !=
               std::string::npos;
    }
};

inline std::vector<std::string> Rows(std::vector<std::string> top, int height = 10, int width = 10) {
    while (static_cast<int>(top.size()) < height) top.push_back(std::string(static_cast<std::size_t>(width), '.'));
    return top;
}

}  // namespace BrixoTest
