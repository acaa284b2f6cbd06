/*
 * Works the frame-rate overlay through its console commands alone. Running "fps" shows the readout
 * and adds three more commands, and running it again removes both. Those commands ask for the two
 * kinds of ads or decode the stored player record and log the outcome, which the tests read from
 * captured log lines.
 */
#include "app/FpsOverlay.h"

#include <gtest/gtest.h>

#include "ads/AdsFixtures.h"
#include "engine/LogCapture.h"
#include "engine/ui/Scene.h"
#include "engine/ui/Text.h"

namespace AppTest {
namespace {

// The readout as the console reaches it: real ads manager over recording
// networks, a scene, the store the player's record is kept in.
struct FpsOverlayTest : testing::Test {
    BrixoTest::AdsFixture ads;
    Engine::Scene scene{ads.loop};
    Libraries::DebugCommands commands;
    // Registers the "fps" command when it is built, so the command list and the ads manager must
    // exist before it.
    App::FpsOverlay overlay{scene.Root(), ads.loop, ads.ads.get(), commands};
    Engine::LogCapture log;

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& command : commands.List()) names.push_back(command.name);
        return names;
    }
    // Searches the scene afresh on each call, so it gives null whenever the readout is not shown.
    Engine::Text* Readout() { return scene.Root().FindAs<Engine::Text>(App::FpsOverlay::NODE); }
    bool Logged(const std::string& text) const {
        const auto lines = log.Texts();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
};

TEST_F(FpsOverlayTest, ShowingItCountsFramesAndOffersItsChecksUntilHiddenAgain) {
    EXPECT_EQ(Names(), std::vector<std::string>{"fps"});
    EXPECT_FALSE(overlay.Counter());
    ASSERT_TRUE(commands.Run("fps"));
    ASSERT_NE(Readout(), nullptr);
    EXPECT_EQ(Names(), (std::vector<std::string>{"fps", "fps.interstitial", "fps.rewarded", "fps.json"}));
    // Half a second of frames, enough for the label to get a rate; the number is not checked, as
    // it depends on how fast the test really runs.
    for (int i = 0; i < 30; ++i) ads.loop.Step(1 / 60.f);
    EXPECT_NE(Readout()->GetText().find(" fps"), std::string::npos) << Readout()->GetText();

    commands.Run("fps.interstitial");
    EXPECT_EQ(ads.primary->shown, std::vector<std::string>{"finish_home"});
    commands.Run("fps.rewarded");
    EXPECT_EQ(ads.primary->rewardedShown, 1);

    ASSERT_TRUE(commands.Run("fps"));
    // One more frame after hiding, before the node is looked for.
    ads.loop.Step(1 / 60.f);
    EXPECT_EQ(Readout(), nullptr);
    EXPECT_FALSE(overlay.Counter());
    EXPECT_EQ(Names(), std::vector<std::string>{"fps"});
    // Run answers false for a name that is not registered, which shows that the command itself
    // went and not just its entry in the list.
    EXPECT_FALSE(commands.Run("fps.interstitial"));
}

TEST_F(FpsOverlayTest, TheJsonCheckReadsTheStoredPlayerRecordAndSaysWhatItCouldNot) {
    commands.Run("fps");
    // The order matters: the null case must come first, while the store is still empty, and each
    // later case overwrites the text of the one before.
    const struct {
        const char* stored;  // null: nothing stored yet
        const char* logged;
    } cases[] = {
        {nullptr, "The stored Blocks_UserBlocks reads whole"},
        {R"({"hightScoreClassic":120,"themeSelected":1})", "The stored Blocks_UserBlocks reads whole"},
        {R"({"hightScoreClassic":"lots","themeSelected":1})", "The stored Blocks_UserBlocks reads with 1 problem(s):"},
        {"{broken", "Console: fps.json failed:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "nothing stored");
        if (c.stored) Fundamental::Data::Storage().SetString("Blocks_UserBlocks", c.stored);
        // Only lines logged after this point count. The first two cases expect the same message,
        // so the second would otherwise pass on the line of the first.
        const size_t before = log.Texts().size();
        commands.Run("fps.json");
        const auto lines = log.Texts();
        // Compares only the start of a line, since the problem and failure messages go on with
        // details. Broken JSON does not throw out of the command: the failure arrives as a log
        // line.
        const bool found = std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(),
                                       [&c](const std::string& line) { return line.rfind(c.logged, 0) == 0; });
        EXPECT_TRUE(found) << ::testing::PrintToString(lines);
    }
}

}  // namespace
}  // namespace AppTest
