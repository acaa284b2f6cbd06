#include <gtest/gtest.h>

#include <vector>

#include "engine/AppPause.h"

// Window events come in bursts (focus lost, then minimised): a listener
// must hear one pause and one resume, not one per window event.
TEST(AppPause, ListenersHearEachChangeOnce) {
    Engine::AppPause pause;
    std::vector<bool> heard;
    pause.OnPauseChanged().Add([&heard](bool paused) { heard.push_back(paused); });
    for (bool paused : {false, true, true, false, false, true}) pause.SetPaused(paused);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(pause.IsPaused());
}
