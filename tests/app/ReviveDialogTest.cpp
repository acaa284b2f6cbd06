/*
 * Drives the revive offer through its ways of ending: a watched video, a video closed early, a
 * refusal, the countdown running out, and the dialog being destroyed under a running video. The
 * fixture shows the dialog through the GUI, with a fake ad network that stores video requests
 * until the test answers them. Both callbacks of the dialog write to one list, so a test can check
 * which answer came, how often, and whether the dialog was still showing.
 */
#include <gtest/gtest.h>

#include "../gui/GuiFixture.h"
#include "app/KeyboardButtons.h"
#include "app/ReviveDialog.h"
#include "data/Data.h"
#include "services/ads/Ads.h"

namespace AppTest {
namespace {

using Fundamental::Ads::Rewarded;

// A network the test drives: ready or not, and the player's way with the video.
class TestNetwork : public Fundamental::Ads::AdNetwork {
public:
    TestNetwork() : AdNetwork("test") {}
    bool InterstitialReady() override { return false; }
    bool RewardedReady() override { return ready; }
    // Only records the request, so the video stays open until the test calls OnReward or OnClose
    // on it. The parameter type is spelled in full because this method's name hides the alias
    // inside the class.
    void Rewarded(const Fundamental::Ads::Rewarded& rewarded) override { requests.push_back(rewarded); }
    bool ready = false;
    std::vector<Fundamental::Ads::Rewarded> requests;
};

struct ReviveDialogTest : testing::Test, Fundamental::GUI::GuiFixture {
    ReviveDialogTest() {
        Fundamental::Data::Reset();
        auto owned = std::make_unique<TestNetwork>();
        // The raw pointer is taken before ownership moves into the ads, so tests can still switch
        // the network and read its requests.
        network = owned.get();
        ads.AdNetworks.push_back(std::move(owned));
        container.Bind(loop);
        container.Bind(ads);
        // Registered under the path of the base dialog, which is the type Offer asks the GUI to
        // show.
        templates.Register(Fundamental::GUI::Resources::FindMeta<Fundamental::GUI::ReviveDialogBase>().path,
                           [this] { return App::ReviveDialog::MakeTemplate(loop.Tweens(), {}); });
    }
    ~ReviveDialogTest() override { Fundamental::Data::Reset(); }

    // Offers a revive; the answers land in `answers` (with whether the dialog was still up).
    App::ReviveDialog& Offer() {
        builder = gui.Show<Fundamental::GUI::ReviveDialogBase>({Fundamental::GUI::ReviveDialogBase::Argument{
            [this] { answers.push_back(Up() ? "revive while shown" : "revive"); },
            [this] { answers.push_back(Up() ? "cancel while shown" : "cancel"); }}});
        // The window may not exist yet when Show returns, so frames run until it does; only then
        // can it be cast and used.
        StepUntil([this] { return builder->Window() != nullptr; });
        return *dynamic_cast<App::ReviveDialog*>(builder->Window());
    }
    bool Up() { return gui.Showing<Fundamental::GUI::ReviveDialogBase>() != nullptr; }
    Engine::Button& Watch(App::ReviveDialog& dialog) { return *dialog.btnWatchAd.Get(); }
    std::string Remain(App::ReviveDialog& dialog) { return dialog.remainText.Get()->GetText(); }
    bool UntilGone() {
        return StepUntil([this] { return !Up(); });
    }

    Fundamental::Ads::Ads ads{loop, nullptr, [] { return int64_t{0}; }};
    TestNetwork* network = nullptr;
    Fundamental::GUI::BuilderPtr<Fundamental::GUI::ReviveDialogBase> builder;
    std::vector<std::string> answers;
};

TEST_F(ReviveDialogTest, WithoutAVideoTheButtonSleepsAndTheOfferLapses) {
    App::ReviveDialog& dialog = Offer();
    EXPECT_FALSE(Watch(dialog).Interactable());
    EXPECT_EQ(Remain(dialog), "5");
    StepUntil([&] { return App::KeyboardButtons::IsTopWindow(dialog); });
    Step(60 + 12);  // 4.8 s left
    EXPECT_EQ(Remain(dialog), "4");
    // A click on the sleeping button must not reach the network.
    Click(Watch(dialog));
    EXPECT_TRUE(network->requests.empty());
    StepUntil([&] { return dialog.remainSecond < 0.3f; });
    EXPECT_EQ(Remain(dialog), "1");
    ASSERT_TRUE(UntilGone());
    // The plain text proves the order: had the callback run before the dialog was gone, the entry
    // would read "cancel while shown".
    EXPECT_EQ(answers, std::vector<std::string>{"cancel"}) << "declined once, after hiding";
}

// The five seconds count from when the offer is whole on the screen, not
// while it is still coming in.
TEST_F(ReviveDialogTest, TheCountdownStartsOnceTheOfferIsFullyShown) {
    App::ReviveDialog& dialog = Offer();
    ASSERT_TRUE(builder->Window());
    int comingIn = 0;
    // The cap of 120 frames ends the loop even if the dialog never becomes the top window.
    while (!App::KeyboardButtons::IsTopWindow(dialog) && comingIn < 120) {
        EXPECT_FLOAT_EQ(dialog.remainSecond, 5) << "frame " << comingIn << " of the show";
        Step(1);
        ++comingIn;
    }
    EXPECT_GT(comingIn, 2) << "the offer takes a few frames to come in";
    // A whole second from here, not from the first frame of the show.
    Step(57);
    // The label rounds up: at 60 frames a second, 57 frames leave 4.05 s, shown as 5, and five
    // more leave about 3.97 s, shown as 4.
    EXPECT_EQ(Remain(dialog), "5");
    Step(5);
    EXPECT_EQ(Remain(dialog), "4");
}

TEST_F(ReviveDialogTest, TheButtonWakesWithinASecondOfAVideoBeingReady) {
    App::ReviveDialog& dialog = Offer();
    Step(10);
    network->ready = true;
    // No frame has run since the network became ready, so the button is still asleep; the dialog
    // notices only as frames pass.
    EXPECT_FALSE(Watch(dialog).Interactable());
    Step(60);
    EXPECT_TRUE(Watch(dialog).Interactable());
}

TEST_F(ReviveDialogTest, AWatchedVideoRevivesAndAClosedOneDeclines) {
    for (const bool paid : {true, false}) {
        SCOPED_TRACE(paid ? "watched" : "closed early");
        // Both rounds share one fixture, so the answers and requests of the first must go before
        // the second is counted.
        answers.clear();
        network->requests.clear();
        network->ready = true;
        App::ReviveDialog& dialog = Offer();
        Settle();
        ASSERT_TRUE(Watch(dialog).Interactable());
        Click(Watch(dialog));
        ASSERT_EQ(network->requests.size(), 1u);
        const std::string frozen = Remain(dialog);
        // Six seconds is longer than the whole five-second offer, so a countdown still running
        // would have closed the dialog by now.
        Step(6 * 60);  // the countdown waits for the video
        EXPECT_TRUE(Up());
        EXPECT_EQ(Remain(dialog), frozen);
        EXPECT_TRUE(answers.empty());
        const Rewarded request = network->requests[0];
        paid ? request.OnReward() : request.OnClose();
        ASSERT_TRUE(UntilGone());
        EXPECT_EQ(answers, std::vector<std::string>{paid ? "revive" : "cancel"});
        // The network's late close (or a second answer) changes nothing.
        request.OnClose();
        request.OnReward();
        Step(2);
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(ReviveDialogTest, TheBackKeyAndNoThanksDeclineAtOnce) {
    for (const bool backKey : {true, false}) {
        SCOPED_TRACE(backKey ? "back key" : "no thanks");
        answers.clear();
        App::ReviveDialog& dialog = Offer();
        Settle();
        if (backKey) {
            TapBack();
        } else {
            Click(*dialog.GetNode().FindAs<Engine::Button>("BtnNoThanks"));
        }
        // Forty frames are well under a second, so the cancel can only come from the key or the
        // button, not from the five-second countdown.
        ASSERT_TRUE(StepUntil([this] { return !Up(); }, 40)) << "well before the offer lapses";
        EXPECT_EQ(answers, std::vector<std::string>{"cancel"});
    }
}

TEST_F(ReviveDialogTest, AVideoAnswerAfterTheDialogHasGoneIsIgnored) {
    network->ready = true;
    App::ReviveDialog& dialog = Offer();
    Settle();
    Click(Watch(dialog));
    ASSERT_EQ(network->requests.size(), 1u);
    // Destroying the node skips the normal hiding, and must not itself count as a refusal. The
    // network's stored request outlives the dialog, so its callbacks have to cope with the dialog
    // being gone.
    dialog.GetNode().Destroy();  // the scene went away under it
    Step(2);
    network->requests[0].OnReward();
    network->requests[0].OnClose();
    EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace AppTest
