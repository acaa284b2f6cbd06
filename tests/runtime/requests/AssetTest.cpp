/*
 * Checks how Asset turns a content URI into file paths and a server address. Join and ReplaceUri
 * are plain text functions, tested from tables without a run. The places of a URI depend on the
 * folders and address given to a ContentRun, so that test starts one first and then compares
 * Asset's answers with those of the request classes.
 */
#include "runtime/requests/Asset.h"

#include "RequestFixture.h"
#include "runtime/requests/DownloadFileRequest.h"
#include "runtime/requests/LoadFileRequest.h"

namespace Libraries {
namespace {

TEST(AssetTest, JoinsWithOneSlashAndAnAbsoluteRightStandsAlone) {
    const struct {
        const char* left;
        const char* right;
        const char* joined;
    } cases[] = {
        {"install", "music/calm.zip", "install/music/calm.zip"},
        {"install/", "music/calm.zip", "install/music/calm.zip"},
        {"install", "/etc/hostname", "/etc/hostname"},
        {"", "music/calm.zip", "music/calm.zip"},
        {"https://content.example/", "music/calm.zip", "https://content.example/music/calm.zip"},
        {"https://content.example", "music/calm.zip", "https://content.example/music/calm.zip"},
    };
    // A left side with or without a closing slash gives the same result. An empty left side adds
    // no slash, which would have turned a relative path into an absolute one.
    for (const auto& c : cases) EXPECT_EQ(Asset::Join(c.left, c.right), c.joined) << c.left << " + " << c.right;
}

TEST(AssetTest, EveryPlatformPlaceholderBecomesAndroid) {
    const struct {
        const char* uri;
        const char* replaced;
    } cases[] = {
        {"music/calm.zip", "music/calm.zip"},
        {"music/{platform}/calm.zip", "music/Android/calm.zip"},
        {"{platform}/{platform}.zip", "Android/Android.zip"},
        {"{platform}{platform}", "AndroidAndroid"},
        {"music/{Platform}/calm.zip", "music/{Platform}/calm.zip"},
    };
    // The match is exact in case, so "{Platform}" stays as it is. Placeholders that touch are each
    // replaced, with nothing put between them.
    for (const auto& c : cases) EXPECT_EQ(Asset::ReplaceUri(c.uri), c.replaced) << c.uri;
}

class AssetPathsTest : public ContentFixture {};

// The three places of one URI, as the requests of each kind see them.
TEST_F(AssetPathsTest, TheThreePlacesOfAUri) {
    // The address has a path and no closing slash; "base" has to survive in the remote URL,
    // followed by one slash.
    ContentRun run(Assets(), DataDir(), "https://content.example/base");
    const std::string uri = "music/{platform}/calm.zip";
    const std::string packaged = (Assets() / "music/Android/calm.zip").string();
    const std::string downloaded = Downloaded("music/Android/calm.zip").string();
    EXPECT_EQ(Asset::GetStreamingAssetsUri(uri), packaged);
    EXPECT_EQ(Asset::GetDownloadedUri(uri), downloaded);
    EXPECT_EQ(Asset::GetRemoteUrl(uri), "https://content.example/base/music/Android/calm.zip");
    // The requests are only constructed here: their places are known before they start.
    const LoadFileRequest load(uri);
    EXPECT_EQ(load.StreamingAssetUri(), packaged);
    EXPECT_EQ(load.DownloadedUri(), downloaded);
    EXPECT_EQ(DownloadFileRequest(uri).RemoteUrl(), Asset::GetRemoteUrl(uri));
    // Only the downloaded copy counts as downloaded.
    WriteFile(packaged, "packaged");
    // The packaged copy is written first and alone, so a true here could only come from looking in
    // the wrong folder.
    EXPECT_FALSE(Asset::Downloaded(uri));
    WriteFile(downloaded, "downloaded");
    EXPECT_TRUE(Asset::Downloaded(uri));
}

}  // namespace
}  // namespace Libraries
