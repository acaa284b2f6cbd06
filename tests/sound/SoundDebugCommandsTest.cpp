/*
 * Runs the sound console commands against the fixture's music player and checks which track each
 * one leaves playing.
 */
#include "sound/SoundDebugCommands.h"

#include "SoundFixture.h"

namespace SoundTest {
namespace {

class SoundDebugCommandsTest : public SoundFixture {};

TEST_F(SoundDebugCommandsTest, TheConsoleSwitchesTracksInTurnAndForgetsItsCommandsAfter) {
    Libraries::DebugCommands console;
    Fundamental::Sounds::Sounds sounds(StartSound());
    Settle();
    {
        // Lives only in this block, while console and sounds live on, so the checks after it see
        // the console once the commands object is gone.
        Fundamental::Sounds::SoundDebugCommands commands(console, sounds);
        ASSERT_TRUE(console.Run("sound.next"));
        Settle();
        EXPECT_EQ(sound->bgm(), "pulse");
        ASSERT_TRUE(console.Run("sound.complete"));
        Settle();
        EXPECT_EQ(sound->bgm(), "game_complete");
        // From a track not in the list: back to the first.
        ASSERT_TRUE(console.Run("sound.next"));
        Settle();
        EXPECT_EQ(sound->bgm(), "calm");
    }
    EXPECT_TRUE(console.List().empty());
    EXPECT_FALSE(console.Run("sound.next"));
}

}  // namespace
}  // namespace SoundTest
