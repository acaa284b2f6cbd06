/*
 * Checks small GUI helpers: tables that turn a popup or context name into a path, a component that
 * turns its node each frame, and one that places a copy of a template under a node. The rotation
 * test steps the fixture's loop, while the template tests use a bare node tree without a scene.
 */
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "gui/widgets/AttachTemplate.h"
#include "gui/widgets/Contexts.h"
#include "gui/widgets/Popups.h"
#include "gui/widgets/Rotate.h"

namespace Fundamental::GUI {
namespace {

TEST(NameTablesTest, PathsByName) {
    // A name missing from the table gives an empty path, and so does a path used as a name, as in
    // the last row.
    const std::vector<std::pair<std::string, std::string>> popups{{"Common_OK", "Common/OK"},
                                                                  {"Common_TEST_YES_NO", "Common/TEST_YES_NO"},
                                                                  {"GameResult", "GameResult"},
                                                                  {"Unknown", ""},
                                                                  {"Common/OK", ""}};
    for (const auto& [name, path] : popups) EXPECT_EQ(Popups::Path(name), path) << name;
    EXPECT_EQ(Contexts::Path("GridNimber"), "GridNimber");
    EXPECT_EQ(Contexts::Path("Unknown"), "");
    EXPECT_STREQ(Popups::Alls.back(), "Common_TEST_YES_NO");
    EXPECT_STREQ(Contexts::Alls.back(), "PlayGame");
}

TEST(RotateTest, TurnsByItsAmountEveryFrameWhateverTheFrameTime) {
    GuiFixture ui;
    Engine::Node& spinner = ui.scene.Root().AddChild<Engine::Node>("Spinner");
    spinner.AddComponent<Rotate>(ui.loop, Engine::Vector3{0, 0, -6});
    ui.loop.Step(DT);
    ui.loop.Step(DT * 5);
    // Two frames of different length turn it by -6 each, which makes -12.
    EXPECT_FLOAT_EQ(spinner.Rotation(), -12);
}

class AttachTemplateTest : public ::testing::Test {
protected:
    // The factory builds a new node for each copy, offset by 100 so that the placement tests can
    // tell local from world.
    std::shared_ptr<const Engine::Template> badge = std::make_shared<const Engine::Template>("Badge", [] {
        auto node = std::make_unique<Engine::Node>("Badge");
        node->SetLocalPosition({100, 50, 0});
        return node;
    });
    Engine::Node root{"Root"};
};

TEST_F(AttachTemplateTest, AwakeCreatesTheCopyUnderItsParentAtOnce) {
    auto& holder = root.AddChild<Engine::Node>("Holder");
    holder.SetLocalPosition({10, 0, 0});
    auto& target = root.AddChild<Engine::Node>("Target");
    // The first flag makes the copy while the component is being added, so Instance is set on the
    // next line.
    auto& attach = holder.AddComponent<AttachTemplate>(badge, true, false, &target);
    ASSERT_NE(attach.Instance(), nullptr);
    EXPECT_EQ(attach.Instance()->Parent(), &target);
    attach.Clear();
    EXPECT_EQ(attach.Instance(), nullptr);
    EXPECT_EQ(target.ChildCount(), 0) << "outside a scene the copy goes at once";
}

TEST_F(AttachTemplateTest, WorldPlacementIsKeptWhenAsked) {
    auto& holder = root.AddChild<Engine::Node>("Holder");
    holder.SetLocalPosition({10, 20, 0});
    auto& local = holder.AddComponent<AttachTemplate>(badge);
    EXPECT_EQ(local.Instance(), nullptr) << "not awake: made on demand";
    // The local offset adds to the holder's position: 10 + 100 = 110.
    EXPECT_FLOAT_EQ(local.Create()->WorldPosition().x, 110);
    auto& world = holder.AddComponent<AttachTemplate>(badge, false, true);
    // The second flag keeps the template's position as a world position, so the holder's 10 is not
    // added.
    EXPECT_FLOAT_EQ(world.Create()->WorldPosition().x, 100);
    world.Create();
    // Each component replaces only its own copy: one from local and one from world remain, where
    // keeping the old one would give three.
    EXPECT_EQ(holder.ChildCount(), 2) << "a new copy replaces the old one";
}

}  // namespace
}  // namespace Fundamental::GUI
