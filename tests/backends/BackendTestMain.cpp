#include <gtest/gtest.h>

#include <cstdlib>

#include "TempFolder.h"

// No display, no sound card, no GPU: the same drivers on every machine.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // A game in a window may schedule reminders: never in the real user's
    // systemd folder.
    static BrixoTest::TempFolder config;
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
