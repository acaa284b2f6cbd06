#include "LoadingFixture.h"
#include "loading/DesktopRemoteConfig.h"

namespace LoadingTest {
namespace {

using Fundamental::DesktopRemoteConfig;
using Fundamental::FetchStatus;

class DesktopRemoteConfigTest : public LoadingFixture {
protected:
    std::filesystem::path ActiveFile() const { return DataFolder() / DesktopRemoteConfig::ACTIVE_FILE; }
};

TEST_F(DesktopRemoteConfigTest, ActiveBeatsDefaultAndSurvivesARestart) {
    WriteRemote(R"({"A":"1","B":{"x":2},"C":null})");
    {
        DesktopRemoteConfig remote(DataFolder(), RemoteFile());
        remote.SetDefaults({{"A", "a"}, {"D", "d"}});
        int completed = 0;
        remote.Fetch(0, [&] { ++completed; });
        EXPECT_EQ(remote.LastFetchStatus(), FetchStatus::Pending);
        EXPECT_EQ(remote.GetValue("A"), "a") << "fetched is not active yet";
        StepFrames(1);
        EXPECT_EQ(completed, 1);
        ASSERT_EQ(remote.LastFetchStatus(), FetchStatus::Success);
        EXPECT_TRUE(remote.Activate());
        EXPECT_FALSE(remote.Activate()) << "nothing new fetched";
    }
    DesktopRemoteConfig next(DataFolder());
    next.SetDefaults({{"D", "d"}});
    EXPECT_EQ(next.GetValue("A"), "1");
    EXPECT_EQ(next.GetValue("B"), R"({"x":2})");
    EXPECT_EQ(next.GetValue("C"), "");
    EXPECT_EQ(next.GetValue("D"), "d");
    EXPECT_EQ(next.GetValue("E"), "");
}

TEST_F(DesktopRemoteConfigTest, UnreadableStoredValuesFallBackToDefaults) {
    WriteText(ActiveFile(), "{\"A\":");
    DesktopRemoteConfig remote(DataFolder());
    remote.SetDefaults({{"A", "a"}});
    EXPECT_EQ(remote.GetValue("A"), "a");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(ActiveFile().string()), std::string::npos) << Errors()[0];
}

TEST_F(DesktopRemoteConfigTest, CompletionAfterTheServiceIsGoneIsDropped) {
    WriteRemote("{}");
    bool completed = false;
    auto remote = std::make_unique<DesktopRemoteConfig>(DataFolder(), RemoteFile());
    remote->Fetch(0, [&] { completed = true; });
    remote.reset();
    StepFrames(1);
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace LoadingTest
