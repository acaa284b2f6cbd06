/*
 * Checks the text that shows a mode's best score: it counts up to a stored value, follows a record
 * broken during play and jumps without a count when the mode changes. The player record is written
 * first, the binding reads it, and stepping the frame loop moves the count on. The tests see the
 * result only through the text, so the loop must be stepped before a counted value can change.
 */
#include "view/score/HightScoreBinding.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "data/storage/MemoryStorage.h"
#include "engine/FrameLoop.h"
#include "engine/ui/Scene.h"
#include "Stepping.h"

namespace BrixoTest {
namespace {

class HightScoreBindingTest : public ::testing::Test {
protected:
    HightScoreBindingTest() {
        Fundamental::Data::SetStorage(std::make_shared<Fundamental::MemoryStorage>());
        Fundamental::Data::Reset();
        User()->SetHightScore("classic", 120);
        User()->SetHightScore("border", 40);
    }
    ~HightScoreBindingTest() override {
        Fundamental::Data::SetStorage(nullptr);
        Fundamental::Data::Reset();
    }
    static std::shared_ptr<Blocks::UserBlocks> User() { return Fundamental::Data::Get<Blocks::UserBlocks>(); }
    void Seconds(float seconds) { BrixoTest::StepSeconds(loop, seconds); }
    // stoi throws on text that is no number or is beyond int, so a broken label fails the test
    // too.
    int Shown() const { return std::stoi(text.GetText()); }

    Engine::FrameLoop loop;
    Engine::Scene scene{loop};
    Engine::Text& text = scene.Root().AddChild<Engine::Text>("Best", "");
};

TEST_F(HightScoreBindingTest, AStoredHighScoreCountsUpFromZeroOverTheChangeTime) {
    Blocks::HightScoreBinding binding(loop.Routines(), loop.Tweens(), text);
    Seconds(0.5f);
    // Strictly between 0 and 120 means a count is under way; after 1.05 s in all it must have
    // landed.
    EXPECT_GT(Shown(), 0);
    EXPECT_LT(Shown(), 120);
    Seconds(0.55f);
    EXPECT_EQ(Shown(), 120);
}

TEST_F(HightScoreBindingTest, ARecordBrokenDuringPlayShowsWithinTheFrequency) {
    Blocks::HightScoreBinding binding(loop.Routines(), loop.Tweens(), text);
    Seconds(1.2f);
    // The first count must be over, or the later check could not tell a count from 120 from one
    // still climbing from zero.
    ASSERT_EQ(Shown(), 120);
    User()->SetHightScore("classic", 150);
    Seconds(0.6f);
    EXPECT_GT(Shown(), 120) << "counting from the old value, not from zero";
    EXPECT_LT(Shown(), 150);
    Seconds(1);
    EXPECT_EQ(Shown(), 150);
}

TEST_F(HightScoreBindingTest, AnotherModeShowsItsOwnHighScoreAtOnce) {
    Blocks::HightScoreBinding binding(loop.Routines(), loop.Tweens(), text);
    Seconds(1.2f);
    binding.SetModeId("border");
    // No frame is stepped between the mode change and this check, so the text must be written
    // inside SetModeId itself.
    EXPECT_EQ(Shown(), 40);
    binding.SetModeId("limit");  // never played: no record yet
    EXPECT_EQ(Shown(), 0);
    Seconds(2);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(HightScoreBindingTest, ABestAtTheTopOfTheRangeCountsUpToItsExactValue) {
    // A float cannot hold 2147483647 and rounds it to 2147483648, so a count done only in floats
    // would miss the exact end value.
    User()->SetHightScore("classic", std::numeric_limits<int32_t>::max());
    Blocks::HightScoreBinding binding(loop.Routines(), loop.Tweens(), text);
    Seconds(0.5f);
    // Read as long long, so that a value beyond int would fail a check rather than throw in stoi.
    EXPECT_GT(std::stoll(text.GetText()), 0);
    Seconds(0.6f);
    EXPECT_EQ(text.GetText(), "2147483647");
}

TEST_F(HightScoreBindingTest, TheModeSetAtTheStartIsTheOnlyValueEverShown) {
    // The game scene names its mode before the first frame: neither the
    // default mode's best nor a count from zero may show in between.
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "after the first count" : "at the start");
        Blocks::HightScoreBinding binding(loop.Routines(), loop.Tweens(), text);
        if (late) Seconds(0.3f);  // classic is counting up
        binding.SetModeId("border");
        // 150 frames are 2.5 s, longer than a whole count. The check comes before the step, so
        // frame 0 sees the text as SetModeId left it.
        for (int frame = 0; frame < 150; ++frame) {
            ASSERT_EQ(Shown(), 40) << "frame " << frame;
            loop.Step(1 / 60.f);
        }
    }
}

}  // namespace
}  // namespace BrixoTest
