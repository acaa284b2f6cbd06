/*
 * Checks whether an update is needed, whether its prompt is due, what the prompt shows and where
 * its button leads. The fixture's tests load a configuration and a player record into the
 * process-wide Data store, then question an UpdateAppSubSystem whose running version is fixed at
 * 1.2.0. The prompt is found through the GUI fixture as a ConfirmDialog, and the opener notes
 * addresses instead of launching them. The ordering of versions, on which the answers rest, is
 * tested by itself first.
 */
#include <gtest/gtest.h>

#include "../gui/GuiFixture.h"
#include "data/Data.h"
#include "gui/widgets/UrlOpener.h"
#include "gui/windows/ConfirmDialog.h"
#include "services/update/UpdateAppSubSystem.h"
#include "services/update/VersionOrder.h"

namespace ServicesTest {
namespace {

using Fundamental::VersionOrder;

// Parts compare as numbers, so 1.10 is above 1.9.9, and a part that is absent ranks below a zero,
// so 1.2 is below 1.2.0.
TEST(VersionOrderTest, ComparesPartByPartWithMissingPartsLowest) {
    const struct {
        const char* a;
        const char* b;
        int order;  // sign of a <=> b
    } cases[] = {{"1.2", "1.2.0", -1},     {"1.2.1", "1.2.0", 1},    {"1.2.0", "1.2.0", 0},   {"1.10", "1.9.9", 1},
                 {"2.0", "1.99.99.99", 1}, {"1.2.0", "1.2.0.0", -1}, {"0.1.0", "0.1.0.1", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const auto a = VersionOrder::Parse(c.a), b = VersionOrder::Parse(c.b);
        ASSERT_TRUE(a && b);
        const auto order = *a <=> *b;
        // The result of <=> is a comparison category and not a number, so it is mapped to -1, 0 or
        // 1 to match the table.
        EXPECT_EQ(order < 0 ? -1 : order > 0 ? 1 : 0, c.order);
    }
    // Two to four parts are accepted, so "1" and "1.2.3.4.5" both fail. So do empty parts, signs,
    // letters, a trailing space and a number too large for 32 bits.
    for (const char* bad : {"", "1", "1.", ".1", "1..2", "1.2.3.4.5", "1.x", "-1.2", "1.2 ", "99999999999.1"})
        EXPECT_FALSE(VersionOrder::Parse(bad).has_value()) << bad;
}

struct UpdateFixture : testing::Test, Fundamental::GUI::GuiFixture {
    // The reset drops the displayedVersion left by an earlier case, which could otherwise hold
    // back the prompt.
    void Configure(const std::string& master, const char* user = R"({"displayedVersion":""})") {
        Fundamental::Data::Reset();
        Fundamental::Data::Load("MasterUpdateApp", master);
        Fundamental::Data::Load("UserUpdateApp", user);
    }
    ~UpdateFixture() override { Fundamental::Data::Reset(); }
    // Null is a normal result here and means that no prompt is up; a test also uses it to check
    // that the prompt has closed. The lookup is repeated after settling, since the dialog may have
    // gone in the meantime.
    Fundamental::GUI::ConfirmDialog* Prompt() {
        StepUntil(
            [this] {
                auto shown = gui.Showing<Fundamental::GUI::ConfirmDialog>();
                return shown && shown->Window();
            },
            60);
        Settle();
        auto builder = gui.Showing<Fundamental::GUI::ConfirmDialog>();
        return builder ? builder->Window() : nullptr;
    }
    std::vector<std::string> opened;
    Fundamental::GUI::UrlOpener opener{[this](const std::vector<std::string>& argv) {
        // The last argument of the command line is the address.
        opened.push_back(argv.back());
        return true;
    }};
    Fundamental::UpdateAppSubSystem updates{gui, &opener, "1.2.0"};
};

TEST_F(UpdateFixture, ThePromptFollowsVersionDisplayAndRepeatFlags) {
    // The two answers differ in "NotDisplayed": 1.3 is newer than 1.2.0, so an update is needed,
    // but forceDisplay is false and no prompt is due. "BadVersion" shows that repeatedly cannot
    // force a prompt for a version that does not parse.
    const struct {
        const char* name;
        const char* master;
        bool need;
        bool show;
    } cases[] = {
        {"Newer", R"({"latestVersion":"1.2.1","forceDisplay":true,"url":"https://get.brixo.net/"})", true, true},
        {"MissingBuildIsOlder", R"({"latestVersion":"1.2","forceDisplay":true,"url":"https://get.brixo.net/"})", false,
         false},
        {"Same", R"({"latestVersion":"1.2.0","forceDisplay":true,"url":"https://get.brixo.net/"})", false, false},
        {"NotDisplayed", R"({"latestVersion":"1.3","forceDisplay":false,"url":"https://get.brixo.net/"})", true, false},
        {"BadVersion",
         R"({"latestVersion":"soon","forceDisplay":true,"repeatedly":true,"url":"https://get.brixo.net/"})", false,
         false},
        // Without a real page to get it from there is nothing to offer.
        {"NoAddress", R"({"latestVersion":"1.3","forceDisplay":true})", false, false},
        {"PlaceholderHost", R"({"latestVersion":"1.3","forceDisplay":true,"url":"https://brixo.example/get"})", false,
         false},
        {"Localhost", R"({"latestVersion":"1.3","forceDisplay":true,"url":"http://localhost:8080/"})", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Configure(c.master);
        EXPECT_EQ(updates.IsNeedUpdate(), c.need);
        EXPECT_EQ(updates.IsShowUpdateApp(), c.show);
    }
}

TEST_F(UpdateFixture, OncePerAnnouncedVersionUnlessRepeated) {
    Configure(
        R"({"latestVersion":"1.3","forceDisplay":true,"title":"New","message":"Get it","url":"https://x.brixo.net/u"})");
    ASSERT_TRUE(updates.IsShowUpdateApp());
    // The announced version is recorded as soon as the prompt is requested: the checks below hold
    // with no frame stepped and no button pressed.
    updates.ShowDialogUpdateApp();
    EXPECT_FALSE(updates.IsShowUpdateApp()) << "shown once for 1.3";
    EXPECT_NE(Fundamental::Data::Storage().GetString("UserUpdateApp", "").find("1.3"), std::string::npos);
    Fundamental::Data::Get<MasterUpdateApp>()->latestVersion = "1.4";
    EXPECT_TRUE(updates.IsShowUpdateApp()) << "a new announcement shows again";
    // 1.4 was only asked about and not shown, so 1.3 is still the recorded version. It is the
    // repeatedly flag that makes the prompt due again.
    Fundamental::Data::Get<MasterUpdateApp>()->latestVersion = "1.3";
    Fundamental::Data::Get<MasterUpdateApp>()->repeatedly = true;
    EXPECT_TRUE(updates.IsShowUpdateApp());
}

// A configuration's texts reach the screen cut: a megabyte of title could
// hold every frame in text layout.
TEST_F(UpdateFixture, AMegabyteTitleAndMessageAreShownCutTo200CodePoints) {
    std::string huge;
    // 1 << 19 is 524,288 characters, which at two bytes each makes 1,048,576 bytes.
    for (int i = 0; i < (1 << 19); ++i) huge += "\u00e9";  // é, two bytes each in UTF-8
    // The message starts with a one-byte "x", which puts the two-byte characters at odd offsets. A
    // cut at an even number of bytes would then split one of them.
    Configure(R"({"latestVersion":"2.0","forceDisplay":true,"title":")" + huge + R"(","message":"x)" + huge +
              R"(","url":"https://x.brixo.net/u"})");
    updates.ShowDialogUpdateApp();
    auto* prompt = Prompt();
    ASSERT_NE(prompt, nullptr);
    std::string cut;
    for (int i = 0; i < Engine::Text::OUTSIDE_LABEL; ++i) cut += "\xc3\xa9";
    EXPECT_EQ(prompt->Title->GetText(), cut);
    // Dropping two bytes removes one character, so "x" and the 199 left make 200 code points in
    // 399 bytes.
    EXPECT_EQ(prompt->Content->GetText(), "x" + cut.substr(0, cut.size() - 2)) << "200 code points, none cut in two";
}

TEST_F(UpdateFixture, ThePromptOffersLaterUnlessForcedAndUpdateOpensThePage) {
    for (bool force : {false, true}) {
        SCOPED_TRACE(force ? "forced" : "optional");
        opened.clear();
        Configure(std::string(R"({"latestVersion":"2.0","forceDisplay":true,"title":"New Brixo","message":"Get it",)") +
                  R"("url":"https://x.brixo.net/u","forceUpdate":)" + (force ? "true}" : "false}"));
        updates.ShowDialogUpdateApp();
        auto* prompt = Prompt();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->Title->GetText(), "New Brixo");
        std::vector<std::string> shown;
        // Buttons that are not offered stay in the list but are inactive, so only the active ones
        // are compared.
        for (Engine::Button* button : prompt->Buttons)
            if (button->ActiveSelf()) shown.push_back(button->FindAs<Engine::Text>("Label")->GetText());
        const std::vector<std::string> expected =
            force ? std::vector<std::string>{"Update"} : std::vector<std::string>{"Later", "Update"};
        EXPECT_EQ(shown, expected);
        // "Update" is the first button when forced and the second, after "Later", when not.
        Click(*prompt->Buttons[force ? 0 : 1]);
        Settle();
        EXPECT_EQ(opened, std::vector<std::string>{"https://x.brixo.net/u"});
        EXPECT_EQ(Prompt(), nullptr);
    }
}

TEST_F(UpdateFixture, AnUpdatePageThatIsNotWebIsNotOpened) {
    Configure(R"({"latestVersion":"2.0","forceDisplay":true,"url":"file:///etc/passwd"})");
    updates.OpenUpdateApp();
    EXPECT_TRUE(opened.empty());
    // The notice is a ConfirmDialog too, so Prompt finds it although no update prompt was shown.
    auto* notice = Prompt();
    ASSERT_NE(notice, nullptr) << "a link that cannot open says so on screen";
    EXPECT_EQ(notice->Title->GetText(), "Can't open the link");
    EXPECT_EQ(notice->Content->GetText(), "Open file:///etc/passwd in your browser.");
}

}  // namespace
}  // namespace ServicesTest
