/*
 * Tests the frame counter by itself: the rate it works out from frames and real time, the label it
 * writes, and its hooks for showing ads and decoding a record. The clock is passed in as a
 * function, so a test decides how much real time has gone by, apart from the game time given to
 * the loop.
 */
#include "app/FPSCounter.h"

#include <gtest/gtest.h>

#include "ads/AdsFixtures.h"
#include "data/json/JsonCodec.h"

namespace {

TEST(FPSCounterTest, CountsFramesOverRealSecondsAndColoursTheReadout) {
    Engine::FrameLoop loop;
    Engine::Node root("Root");
    auto& label = root.AddChild<Engine::Text>("Fps", "");
    double real = 0;
    // The clock reads the local variable by reference, so raising it below moves real time on.
    auto& counter = root.AddComponent<App::FPSCounter>(loop, &label, [&real] { return real; });
    // 17 frames take 0.5 real seconds (the game runs slow): 34 fps, green.
    for (int i = 0; i < 17; ++i) {
        real += 0.5 / 17;
        // 17 steps of a sixteenth of the period make 17/16 of it, just enough game time for one
        // readout. The shown rate still comes from the clock: 17 / 0.5 = 34.
        loop.Step(counter.frequency / 16);
    }
    EXPECT_EQ(counter.FramesPerSec(), 34);
    EXPECT_EQ(label.GetText(), "34 fps");
    EXPECT_EQ(label.GetColor(), Engine::Color::FromBytes(0x30, 0xB0, 0x50));

    // Halves go to the even number: 25 / 2 = 12.5 shows 12, while 27 / 2 = 13.5 shows 14. No
    // frames in no time gives 0 instead of a division by zero.
    const struct {
        std::uint64_t frames;
        double seconds;
        int shown;
    } rates[] = {{17, 0.5, 34}, {5, 1.0, 5}, {25, 2.0, 12}, {27, 2.0, 14}, {0, 0, 0}};
    for (const auto& r : rates) EXPECT_EQ(App::FPSCounter::Rate(r.frames, r.seconds), r.shown);
}

// The diagnostics buttons' hooks: the real ads manager over recording
// networks, and the lenient reader of stored player records.
TEST(FPSCounterTest, TestHooksAskTheAdsAndReadARecordLikeAStoredOne) {
    BrixoTest::AdsFixture ads;
    Engine::Node root("Root");
    // The label may be null; the hooks work without a readout.
    auto& counter = root.AddComponent<App::FPSCounter>(
        ads.loop, nullptr, [] { return 0.0; }, ads.ads.get());
    counter.ShowInterAds();
    EXPECT_EQ(ads.primary->shown, std::vector<std::string>{"finish_home"});
    counter.ShowAds();
    ASSERT_EQ(ads.primary->rewardedShown, 1);
    ASSERT_TRUE(ads.primary->lastRewarded.OnReward);
    ads.primary->lastRewarded.OnReward();  // watched to the end: nothing to give

    // A wrong field is reported and reading goes on, but text that is no JSON object throws. In
    // the third case only the record with a number for its mode is a problem, hence index 0.
    const struct {
        const char* json;
        std::vector<std::string> problems;  // where each problem is, the start of its text
        bool throws;
    } cases[] = {
        {R"({"hightScoreClassic":120,"themeSelected":1,"Records":[{"modeId":"classic","hightScore":120}]})", {}, false},
        {R"({"hightScoreClassic":"lots","themeSelected":1})", {"hightScoreClassic"}, false},
        {R"({"themeSelected":1,"Records":[{"modeId":7},{"modeId":"bomb"}]})", {"Records[0]"}, false},
        {"not json", {}, true},
        {"null", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        counter.json = c.json;
        if (c.throws) {
            EXPECT_THROW(counter.TestJson(), Fundamental::Json::DecodeError);
            continue;
        }
        const auto problems = counter.TestJson();
        ASSERT_EQ(problems.size(), c.problems.size()) << ::testing::PrintToString(problems);
        // Finding the expected text at position 0 means the problem starts with it; the wording
        // after that is left open.
        for (size_t i = 0; i < problems.size(); ++i) EXPECT_EQ(problems[i].rfind(c.problems[i], 0), 0u) << problems[i];
    }
}

}  // namespace
