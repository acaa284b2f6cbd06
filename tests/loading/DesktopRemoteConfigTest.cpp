/*
 * Tests the file-based remote config by itself, without the data loader. A fetch completes in a
 * later frame, and its values stay invisible to GetValue until Activate() puts them in force and
 * keeps them in the active file. A second instance on the same data folder plays the part of the
 * next start. Lookup goes from active value to default to an empty string.
 */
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
        // The inner scope ends this instance before the next is made, so the next can know the
        // values only from the file.
        DesktopRemoteConfig remote(DataFolder(), RemoteFile());
        remote.SetDefaults({{"A", "a"}, {"D", "d"}});
        int completed = 0;
        // The callback is run by the frame loop and not inside Fetch, which is why the status is
        // still Pending on the next line.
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
    // An object is handed out as its JSON text. The null under C and the unknown key E both read
    // as an empty string.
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

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds valid JSON arrays inside each other: a depth of 2 gives [[]].
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST_F(DesktopRemoteConfigTest, AKeptDocumentThatCannotBeReadIsSetAsideOnce) {
    // The deep texts have balanced brackets, so they are refused for their depth and not for their
    // syntax.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"cut short", "{\"A\":"},
        {"a value 50,000 levels deep", "{\"Zzz\":" + Nested(50000) + ",\"A\":\"1\"}"},
        {"100,000 levels deep", Nested(100000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = Errors().size();
        std::filesystem::path aside = ActiveFile();
        // The operator += extends the file name itself, where / would name an entry in a
        // subfolder.
        aside += DesktopRemoteConfig::UNREADABLE_SUFFIX;
        // Removes the previous case's copy, so the text read back below is this case's.
        std::filesystem::remove(aside);
        WriteText(ActiveFile(), c.text);
        {
            DesktopRemoteConfig remote(DataFolder());
            remote.SetDefaults({{"A", "a"}});
            EXPECT_EQ(remote.GetValue("A"), "a");
        }
        ASSERT_EQ(Errors().size(), before + 1);
        EXPECT_NE(Errors().back().find("set aside as " + aside.string()), std::string::npos) << Errors().back();
        EXPECT_FALSE(std::filesystem::exists(ActiveFile()));
        EXPECT_EQ(ReadText(aside), c.text) << "kept for a look, not deleted";

        // The unreadable file has been moved away, so this instance finds none and logs nothing
        // more.
        DesktopRemoteConfig next(DataFolder());
        next.SetDefaults({{"A", "a"}});
        EXPECT_EQ(next.GetValue("A"), "a");
        EXPECT_EQ(Errors().size(), before + 1) << "the next start is clean";
    }
}

TEST_F(DesktopRemoteConfigTest, AFetchedDocumentTooDeepFailsAndIsNeverStored) {
    WriteRemote("{\"Zzz\":" + Nested(50000) + "}");
    DesktopRemoteConfig remote(DataFolder(), RemoteFile());
    remote.Fetch(0, [] {});
    StepFrames(1);
    EXPECT_EQ(remote.LastFetchStatus(), FetchStatus::Failure);
    // A failed fetch leaves nothing to activate, so no active file is written for a later start to
    // stumble over.
    EXPECT_FALSE(remote.Activate());
    EXPECT_FALSE(std::filesystem::exists(ActiveFile()));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("nested deeper"), std::string::npos) << Errors()[0];
}

TEST_F(DesktopRemoteConfigTest, CompletionAfterTheServiceIsGoneIsDropped) {
    WriteRemote("{}");
    bool completed = false;
    auto remote = std::make_unique<DesktopRemoteConfig>(DataFolder(), RemoteFile());
    remote->Fetch(0, [&] { completed = true; });
    remote.reset();
    // The frame in which the completion would have run; destroying the service has cancelled its
    // callback.
    StepFrames(1);
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace LoadingTest
