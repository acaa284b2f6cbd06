/*
 * Follows AssetBundleRequest from a URI to an opened zip bundle, and tests ZipDirectory, which
 * lists an archive and refuses bad entry names. The fixture tests put files under the install or
 * download folder, start a ContentRun over those folders and a server address, and finish the
 * request in it. They then judge the outcome by the request, the log and the files on disk. The
 * ZipDirectory tests call it directly and need no run.
 */
#include "runtime/requests/AssetBundleRequest.h"

#include "LoopbackServer.h"
#include "RequestFixture.h"
#include "ZipMaker.h"
#include "runtime/requests/ZipDirectory.h"

namespace Libraries {
namespace {

using BrixoTest::LoopbackServer;
using BrixoTest::ZipMaker;

class AssetBundleRequestTest : public ContentFixture {};

TEST_F(AssetBundleRequestTest, ReadsEntriesInArchiveOrderWithoutExtractingAnything) {
    WriteFile(Assets() / "music/calm.zip",
              ZipMaker::MakeText({{"calm.ogg", "the track"}, {"notes/", ""}, {"notes/credits.txt", "ours"}}));
    ContentRun run(Assets(), DataDir(), "");
    auto request = AssetBundleRequest::Request("music/calm.zip");
    // The second call comes while the first request is still unfinished, and must give the same
    // object instead of starting another.
    EXPECT_EQ(AssetBundleRequest::Request("music/calm.zip").get(), request.get());
    ASSERT_TRUE(run.Finish(*request));
    const auto bundle = request->assetBundle();
    ASSERT_TRUE(bundle);
    // The archive has three entries, but "notes/" is a folder and no asset, so two names remain.
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"calm.ogg", "notes/credits.txt"}));
    const auto track = bundle->LoadAsset("calm.ogg");
    ASSERT_TRUE(track);
    EXPECT_EQ(std::string(track->begin(), track->end()), "the track");
    // A name that is not in the bundle gives null, not an exception.
    EXPECT_FALSE(bundle->LoadAsset("absent.ogg"));
    // The archive is still the only file under the root, so loading an asset wrote nothing to
    // disk.
    EXPECT_EQ(FilesUnder(root.Path()), std::vector<std::string>{"install/music/calm.zip"});
    // The same bundle object for the whole run.
    EXPECT_EQ(AssetBundleRequest::Request("music/calm.zip")->assetBundle(), bundle);
}

TEST_F(AssetBundleRequestTest, MissingOrBrokenBundlesFailWithTheirTexts) {
    WriteFile(Assets() / "broken.zip", "not an archive at all");
    WriteFile(Assets() / "hostile.zip", ZipMaker::MakeText({{"../../outside.ogg", "escaped"}}));
    ContentRun run(Assets(), DataDir(), "");
    auto missing = AssetBundleRequest::Request("missing.zip");
    auto broken = AssetBundleRequest::Request("broken.zip");
    auto hostile = AssetBundleRequest::Request("hostile.zip");
    // One run serves all three requests. The texts below mean something only once each has
    // finished, so the test stops here if one does not.
    ASSERT_TRUE(run.Finish(*missing) && run.Finish(*broken) && run.Finish(*hostile));
    // A missing file has its own text, while a damaged archive and a refused one share theirs;
    // only the log tells those two apart.
    EXPECT_EQ(missing->errorMessage, "File Not Found");
    EXPECT_EQ(broken->errorMessage, "Load AssetBundle Fail");
    EXPECT_EQ(hostile->errorMessage, "Load AssetBundle Fail");
    // The log says which bundle and why.
    const auto lines = log.Texts();
    // std::find compares whole lines, so this fixes the exact wording, with the bundle, the entry
    // and the reason.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Bundle hostile.zip refused: entry '../../outside.ogg' climbs out with .."),
              lines.end());
    // Unpacked into a folder such as install/hostile, the entry's two steps up would land exactly
    // here.
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "outside.ogg"));
}

// Looks for a part of a line, so a test can fix the start of a message and leave its detailed
// reason open.
bool Logged(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&part](const std::string& l) { return l.find(part) != l.npos; });
}

// A stored download that does not open (damaged on disk, or kept by an
// older build) is removed and fetched again, once a run; what the server
// sends instead is checked as any download is.
TEST_F(AssetBundleRequestTest, AStoredBundleThatDoesNotOpenIsFetchedAgainOnceARun) {
    const std::string good = ZipMaker::MakeText({{"night.ogg", "the track"}});
    const struct {
        const char* name;
        std::string served;
        // Whether the request succeeds in the end, after the fetch that replaces the stored file.
        bool opens;
    } cases[] = {
        {"the server has a good copy", good, true},
        {"the server's copy is refused too", "still not an archive", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture for each case, so that lines logged by the first case cannot satisfy the
        // checks of the second.
        Engine::LogCapture lines;
        // Written where a finished download is kept, with nothing under Assets(), so the run takes
        // it for a stored copy.
        WriteFile(Downloaded("music/night.zip"), "not an archive at all");
        LoopbackServer server({{"/music/night.zip", LoopbackServer::Answer("200 OK", c.served)}});
        {
            // The run ends with this block, before the data folder is listed and cleared.
            ContentRun run(Assets(), DataDir(), server.Url("/"));
            auto request = AssetBundleRequest::Request("music/night.zip");
            ASSERT_TRUE(run.Finish(*request));
            EXPECT_EQ(request->success(), c.opens) << request->errorMessage;
            if (c.opens) {
                EXPECT_EQ(request->assetBundle()->GetAllAssetNames(), std::vector<std::string>{"night.ogg"});
            }
            // Asked again in the run: the same outcome, no second fetch.
            EXPECT_EQ(AssetBundleRequest::Request("music/night.zip").get(), request.get());
            run.StepUntil([] { return true; });
            // One hit is the fetch that replaces the damaged file. In the second case the served
            // copy is bad as well, and a count of one shows that a refusal does not lead to
            // fetching over and over.
            EXPECT_EQ(server.Hits("/music/night.zip"), 1);
        }
        const auto texts = lines.Texts();
        EXPECT_TRUE(Logged(texts, "Stored download music/night.zip removed: Bundle music/night.zip"));
        EXPECT_TRUE(Logged(texts, "; fetching it again"));
        // Checked both ways: the line has to be there when the served copy is refused and absent
        // when it opens.
        EXPECT_EQ(Logged(texts, "Download of music/night.zip failed: Bundle music/night.zip"), !c.opens);
        // A good copy is stored for the next run; a refused one is not.
        EXPECT_EQ(FilesUnder(DataDir()),
                  c.opens ? std::vector<std::string>{"DownloadContent/music/night.zip"} : std::vector<std::string>{});
        std::filesystem::remove_all(DataDir());
    }
}

// Content the game is installed with is never removed, nor replaced by a download.
TEST_F(AssetBundleRequestTest, APackagedBundleThatDoesNotOpenIsLeftAlone) {
    WriteFile(Assets() / "music/calm.zip", "not an archive");
    // A good copy lies in the download folder, yet the request still fails: the packaged file
    // comes first even when it cannot be opened.
    WriteFile(Downloaded("music/calm.zip"), ZipMaker::MakeText({{"calm.ogg", "the track"}}));
    LoopbackServer server({{"/music/calm.zip", LoopbackServer::Answer("200 OK", "x")}});
    ContentRun run(Assets(), DataDir(), server.Url("/"));
    auto request = AssetBundleRequest::Request("music/calm.zip");
    ASSERT_TRUE(run.Finish(*request));
    EXPECT_EQ(request->errorMessage, "Load AssetBundle Fail");
    // The server could have answered, so zero hits means that it was not asked.
    EXPECT_EQ(server.Hits("/music/calm.zip"), 0);
    EXPECT_EQ(FilesUnder(root.Path()),
              (std::vector<std::string>{"data/DownloadContent/music/calm.zip", "install/music/calm.zip"}));
}

TEST(ZipDirectoryTest, RefusesNamesThatReachOutsideTheBundle) {
    const struct {
        const char* name;
        bool link;
        // The reason that ends the log line of a refused bundle, or empty text when the name is
        // accepted.
        const char* refusal;
    } cases[] = {
        {"track.ogg", false, ""},
        {"a/b/track.ogg", false, ""},
        {"a..b/..track", false, ""},
        {"../x", false, "climbs out with .."},
        {"a/../../x", false, "climbs out with .."},
        {"a/..", false, "climbs out with .."},
        {"/etc/passwd", false, "is absolute"},
        {"C:/x", false, "is absolute"},
        {"a\\..\\x", false, "holds a backslash"},
        {"", false, "has no name"},
        {"track.ogg", true, "is a link"},
    };
    // Two dots count only as a whole path part: "a..b/..track" passes, but "a/.." is refused
    // although it leads no higher than the bundle's own top. A link is refused even under a
    // harmless name.
    for (const auto& c : cases) EXPECT_EQ(ZipDirectory::Refusal(c.name, c.link), c.refusal) << c.name;
}

TEST(ZipDirectoryTest, DamagedDirectoriesAreErrorsNotCrashes) {
    std::vector<std::uint8_t> bytes = ZipMaker::Make({{"a.ogg", "aaaa"}, {"b.ogg", "bbbb"}});
    std::string error;
    // The intact archive has to read first; otherwise the errors below would prove nothing about
    // the damage.
    ASSERT_EQ(ZipDirectory::Read(bytes, error).size(), 2u);
    // Every truncation, and every byte of the end record flipped.
    for (size_t length = 0; length < bytes.size(); ++length) {
        ZipDirectory::Read(std::span(bytes.data(), length), error);
        if (error.empty()) ADD_FAILURE() << "a cut at " << length << " reads as whole";
    }
    // A zip's end record is 22 bytes long when it carries no comment, so this starts at its first
    // byte.
    for (size_t at = bytes.size() - 22; at < bytes.size(); ++at) {
        // A fresh copy each time, so that just one byte is damaged.
        auto copy = bytes;
        // Flips all eight bits, so the byte is sure to change: 0x50 becomes 0xAF.
        copy[at] ^= 0xFF;
        // Neither the entries nor the error are checked; the call only has to return.
        ZipDirectory::Read(copy, error);  // must not read out of bounds (ASan watches)
    }
}

}  // namespace
}  // namespace Libraries
