/*
 * Checks that the privacy notice closes by its button or by the back key, and that its text and
 * button are usable. The two ways of agreeing are parameters of one test, each a function that
 * acts on the fixture. The layout test needs no parameter, so it creates a fixture of its own.
 */
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "engine/ui/Text.h"
#include "gui/windows/GDPR.h"

namespace Fundamental::GUI {
namespace {

struct AgreeCase {
    const char* name;
    std::function<void(GuiFixture&, GDPR&)> agree;
};

class GDPRTest : public ::testing::TestWithParam<AgreeCase>, protected GuiFixture {};

TEST_P(GDPRTest, AgreeingClosesTheNotice) {
    auto builder = ShowSettled<GDPR>();
    ASSERT_NE(builder->Window(), nullptr);
    bool hidden = false;
    // Subscribed before agreeing, because both ways already step a frame and the event could fire
    // there.
    builder->EventHide.Add([&] { hidden = true; });  // what the first start waits for
    GetParam().agree(*this, *builder->Window());
    ASSERT_TRUE(StepUntil([&] { return hidden; }));
    EXPECT_EQ(gui.Showing<GDPR>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, GDPRTest,
                         ::testing::Values(AgreeCase{"AgreeButton",
                                                     [](GuiFixture& ui, GDPR& notice) {
                                                         auto* agree = notice.GetNode().FindAs<Engine::Button>("Agree");
                                                         // A failed assertion leaves only this function; the
                                                         // test then goes on and fails while waiting for the
                                                         // hide.
                                                         ASSERT_NE(agree, nullptr);
                                                         ui.Click(*agree);
                                                     }},
                                           AgreeCase{"BackKey", [](GuiFixture& ui, GDPR&) { ui.TapBack(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GDPRNoticeTest, TellsWhatTheGameKeepsAndOffersAgree) {
    GuiFixture ui;
    auto builder = ui.ShowSettled<GDPR>();
    Engine::Node& notice = builder->Window()->GetNode();
    auto* text = notice.FindAs<Engine::Text>("Card/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->GetText().find("scores"), std::string::npos);
    EXPECT_GE(text->FontSize(), 28);
    auto* agree = notice.FindAs<Engine::Button>("Agree");
    ASSERT_NE(agree, nullptr);
    EXPECT_EQ(agree->FindAs<Engine::Text>("Label")->GetText(), "Agree");
    // The raycast returns what would receive a pointer at that point, so anything lying over the
    // button would be returned instead.
    EXPECT_EQ(ui.scene.GetInput().Raycast({0, -400}), agree) << "nothing covers the button";
}

}  // namespace
}  // namespace Fundamental::GUI
