/*
 * Shows the two ad cards and checks when each lets the player leave and which callbacks run. Each
 * card is opened with callbacks that append a word to a shared list, so the list proves both that
 * they ran and in what order. Time moves only as the tests step frames of a sixtieth of a second.
 * Waits are therefore frame counts, or conditions with a frame limit.
 */
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gui/windows/InterstitialCard.h"
#include "gui/windows/RewardedCard.h"

namespace Fundamental::GUI {
namespace {

// The cards keep time with the frame loop the app puts in the container.
struct AdCardsTest : ::testing::Test, GuiFixture {
    // The fixture base is complete by now and no card has been shown, so a card created later
    // finds the loop in the container.
    AdCardsTest() { container.Bind(loop); }

    std::string TextOf(const Window& window, const char* path) {
        auto* text = window.GetNode().FindAs<Engine::Text>(path);
        // A missing node yields its path as text, so the comparison fails with a readable message
        // instead of a null access.
        return text ? text->GetText() : "<missing " + std::string(path) + ">";
    }
    std::vector<std::string> calls;
};

TEST_F(AdCardsTest, AnInterstitialCanBeSkippedOnlyAfterOneSecond) {
    auto builder = ShowSettled<InterstitialCard>({InterstitialCard::Argument{"Try Bomb", "Clear them before they blow.",
                                                                             [this] { calls.push_back("closed"); }}});
    InterstitialCard& card = *builder->Window();
    EXPECT_EQ(TextOf(card, "Card/Title"), "Try Bomb");
    EXPECT_EQ(TextOf(card, "Card/Text"), "Clear them before they blow.");
    EXPECT_EQ(TextOf(card, "Skip/Label"), "Skip in 1");

    auto* skip = card.GetNode().FindAs<Engine::Button>("Skip");
    ASSERT_NE(skip, nullptr);
    Click(*skip);
    TapBack();
    Settle();
    EXPECT_NE(gui.Showing<InterstitialCard>(), nullptr) << "too early to leave";
    // Seventy frames are about 1.17 s, enough for the one second wait with a small margin.
    StepUntil([&] { return card.CanSkip(); }, 70);
    EXPECT_EQ(TextOf(card, "Skip/Label"), "Skip");
    Click(*skip);
    // The second click lands while the card is already leaving; the single "closed" expected below
    // shows the callback is not run twice.
    Click(*skip);
    ASSERT_TRUE(StepUntil([this] { return gui.Showing<InterstitialCard>() == nullptr; }));
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
}

TEST_F(AdCardsTest, ABackKeyAfterTheWaitSkipsToo) {
    auto builder =
        ShowSettled<InterstitialCard>({InterstitialCard::Argument{"", "", [this] { calls.push_back("x"); }}});
    // 61 frames are just over one second.
    Step(61);
    TapBack();
    ASSERT_TRUE(StepUntil([this] { return gui.Showing<InterstitialCard>() == nullptr; }));
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AdCardsTest, ARewardedCardWatchedToTheEndPaysThenCloses) {
    auto builder = ShowSettled<RewardedCard>(
        {RewardedCard::Argument{[this] { calls.push_back("rewarded"); }, [this] { calls.push_back("closed"); }}});
    RewardedCard& card = *builder->Window();
    EXPECT_EQ(TextOf(card, "Card/Title"), "Continue?");
    auto* progress = card.GetNode().FindAs<Engine::Image>("Card/Track/Progress");
    ASSERT_NE(progress, nullptr);
    StepUntil([&] { return card.Elapsed() >= 2.5f; });
    // The countdown rounds up: with 2.5 of five seconds gone, 2.5 remain and it reads 3. At 4.5
    // the half second left reads 1.
    EXPECT_EQ(TextOf(card, "Card/Countdown"), "3");
    // Half the time gives half the bar. The tolerance allows for the frame on which the wait
    // happens to stop.
    EXPECT_NEAR(progress->Size().x, RewardedCard::BAR_WIDTH / 2, 6);
    StepUntil([&] { return card.Elapsed() >= 4.5f; });
    EXPECT_EQ(TextOf(card, "Card/Countdown"), "1");
    EXPECT_TRUE(calls.empty()) << "nothing before the end";
    ASSERT_TRUE(StepUntil([this] { return gui.Showing<RewardedCard>() == nullptr; }, 120));
    EXPECT_EQ(calls, (std::vector<std::string>{"rewarded", "closed"}));
}

TEST_F(AdCardsTest, ARewardedCardLeftEarlyOnlyCloses) {
    const struct {
        const char* name;
        bool backKey;
    } cases[] = {{"CloseButton", false}, {"BackKey", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share the list, so the first one's "closed" must not count for the second.
        calls.clear();
        auto builder = ShowSettled<RewardedCard>(
            {RewardedCard::Argument{[this] { calls.push_back("rewarded"); }, [this] { calls.push_back("closed"); }}});
        // Four seconds, still short of the reward at five.
        Step(4 * 60);
        if (c.backKey) {
            TapBack();
        } else {
            Click(*builder->Window()->GetNode().FindAs<Engine::Button>("Close"));
        }
        ASSERT_TRUE(StepUntil([this] { return gui.Showing<RewardedCard>() == nullptr; }));
        Step(90);  // past the five seconds: a card gone stays gone
        EXPECT_EQ(calls, std::vector<std::string>{"closed"});
    }
}

}  // namespace
}  // namespace Fundamental::GUI
