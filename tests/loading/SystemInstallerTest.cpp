/*
 * Checks how services get into the container. The first test drives SystemInstaller alone with two
 * small types, from Add through Install to the unbinding in its destructor; the second starts the
 * real set through the fixture and looks for its bindings, its log lines and an error-free start.
 */
#include "LoadingFixture.h"
#include "loading/IAnalyticsService.h"
#include "loading/IRemoteConfigService.h"

namespace LoadingTest {
namespace {

struct First {
    int value = 1;
};
// Keeps a reference, so the test can tell whether the container hands out the very object that was
// added.
struct Second {
    explicit Second(First& first) : first(first) {}
    First& first;
};

TEST(SystemInstallerTest, BindsEachServiceOnceInOrderAndUnbindsOnDestruction) {
    Engine::LogCapture log;
    Engine::Container container;
    {
        Fundamental::SystemInstaller installer(container);
        // Add returns the instance at once, so Second can be built on it before anything is bound;
        // binding waits for Install.
        First& first = installer.Add<First>(std::make_unique<First>(), "First");
        installer.Add<Second>(std::make_unique<Second>(first), "Second");
        installer.Install();
        installer.Install();  // already bound ones are left alone
        EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Bind First", "Bind Second"}));
        EXPECT_EQ(&container.Resolve<Second>().first, &container.Resolve<First>());

        // Add accepts a second First; the clash shows up in Install.
        installer.Add<First>(std::make_unique<First>(), "First again");
        EXPECT_THROW(installer.Install(), std::logic_error) << "one instance per class";
    }
    // The container outlives the inner block, so the effect of the installer's destructor can be
    // seen.
    EXPECT_FALSE(container.IsBound<First>());
    EXPECT_FALSE(container.IsBound<Second>());
}

class LoadingServicesTest : public LoadingFixture {};

TEST_F(LoadingServicesTest, BindsTheStartUpServices) {
    WriteMaster("{}");
    WriteUser("{}");
    GameRun& run = Start();
    const auto texts = log.Texts();
    for (const char* name : {"LogAnalyticsService", "CloudAppCore", "DesktopRemoteConfig", "CloudServicesSubSystem",
                             "DataBehaviour", "ProcessUpdate"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), std::string("Bind ") + name), texts.end()) << name;
    // These look up by interface, so a service must be bound under that as well as logged by name.
    EXPECT_NE(run.container.TryResolve<Fundamental::IAnalyticsService>(), nullptr);
    EXPECT_NE(run.container.TryResolve<Fundamental::IRemoteConfigService>(), nullptr);
    EXPECT_NE(run.container.TryResolve<Fundamental::ICloudAppCore>(), nullptr);
    // The desktop run gets all the way: user data, version processing, remote values.
    StepFrames(2);
    EXPECT_TRUE(run.Process().IsFinished());
    EXPECT_TRUE(run.Loader().IsLoaded());
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace LoadingTest
