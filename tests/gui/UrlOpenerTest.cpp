/*
 * Checks how an address turns into a launch: which strings the opener accepts and which argument
 * list it hands to its launcher. The fixture swaps the launcher for a lambda that records each
 * list and answers with a flag, so its tests start no other program. The remaining tests cover the
 * host check, the component that finds its opener through a container, and the real spawn
 * function, which is called without the recorder.
 */
#include "gui/widgets/UrlOpener.h"

#include <gtest/gtest.h>

#include "engine/Container.h"
#include "engine/LogCapture.h"
#include "engine/ui/Node.h"
#include "gui/TreeInjector.h"
#include "gui/widgets/OpenUrl.h"

namespace Fundamental::GUI {
namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    // The lambda uses two members declared below it, which do not exist yet while the opener is
    // being built. It may run only once the fixture is complete.
    UrlOpener opener{[this](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return launchSucceeds;
    }};
    std::vector<std::vector<std::string>> launched;
    bool launchSucceeds = true;
    Engine::LogCapture capture;
};

TEST_F(UrlOpenerTest, TheAddressReachesTheOpenerAsOneArgument) {
    // Spaces, quotes, separators and command substitutions must arrive unchanged: the list has two
    // elements, the program and the whole address.
    const std::string url = "https://example.com/a b?q=\"x\";rm -rf ~ $(id) `id` 'y'|z&";
    EXPECT_TRUE(opener.Open(url));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST_F(UrlOpenerTest, AFailedLaunchIsReportedAsAFailure) {
    launchSucceeds = false;
    EXPECT_FALSE(opener.Open("https://example.com"));
    EXPECT_FALSE(capture.Lines().empty());
}

class RefusedUrlTest : public UrlOpenerTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RefusedUrlTest, IsNotPassedOn) {
    EXPECT_FALSE(opener.Open(GetParam()));
    // A false result could also come from a failed launch; the empty record shows that the
    // launcher was not reached.
    EXPECT_TRUE(launched.empty());
}

// The last case is 20 characters longer than MAX_URL_LENGTH, since the prefix before the run of
// 'a' has 20.
INSTANTIATE_TEST_SUITE_P(Addresses, RefusedUrlTest,
                         ::testing::Values("", "file:///etc/passwd", "javascript:alert(1)", "--help", "-x https://a",
                                           "https://", "ftp://example.com", "https://example.com/\nsecond line",
                                           std::string("https://example.com/") + '\x7f',
                                           "https://example.com/" + std::string(UrlOpener::MAX_URL_LENGTH, 'a')));

TEST(UrlOpenerAddressTest, ARealAddressHasAHostOutsideTheReservedNames) {
    // The last label of the host decides, without regard to case, a trailing dot, a port or a user
    // part.
    const struct {
        const char* url;
        bool real;
    } cases[] = {
        {"https://brixo.net/rate", true},
        {"https://store.brixo.org:8443/app?id=1", true},
        {"https://user@play.brixo.net/", true},
        {"https://brixo.example/rate", false},
        {"https://content.brixo.EXAMPLE./x", false},
        {"https://example/", false},
        {"http://brixo.invalid/", false},
        {"http://brixo.test", false},
        {"http://localhost:8080/", false},
        {"http://app.localhost/", false},
        {"https://examples.net/", true},  // a name that only starts alike
        {"https://mytest/", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"https://", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Fundamental::GUI::UrlOpener::IsRealAddress(c.url), c.real) << c.url;
}

TEST_F(UrlOpenerTest, SchemesAreMatchedWithoutCase) {
    EXPECT_TRUE(opener.Open("HTTPS://example.com"));
    EXPECT_TRUE(opener.Open("http://example.com"));
    EXPECT_EQ(launched.size(), 2u);
}

TEST_F(UrlOpenerTest, TheButtonComponentOpensThroughTheBoundOpener) {
    Engine::Container container;
    container.Bind(opener);
    Engine::Node button;
    auto& link = button.AddComponent<OpenUrl>("https://example.com/store");
    EXPECT_FALSE(link.Open()) << "no opener before injection";
    TreeInjector::Inject(button, container);
    EXPECT_TRUE(link.Open());
    ASSERT_EQ(launched.size(), 1u);
    // Element 0 is the program, element 1 the address.
    EXPECT_EQ(launched[0][1], "https://example.com/store");
}

TEST(UrlOpenerSpawnTest, AMissingProgramIsAFailedLaunch) {
    Engine::LogCapture capture;
    EXPECT_FALSE(UrlOpener::SpawnDetached({"brixo-no-such-program-here"}));
    // An empty list names no program, which counts as a failed launch.
    EXPECT_FALSE(UrlOpener::SpawnDetached({}));
}

}  // namespace
}  // namespace Fundamental::GUI
