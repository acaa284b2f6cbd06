/*
 * Checks how a content URI turns into bytes or an error text through three kinds of request:
 * reading from disk, downloading, and the one that tries the copies in turn. A test lays out files
 * in a temporary install and data folder, starts a ContentRun aimed at a loopback server, makes
 * requests and steps frames until they finish. The run has to be built before the requests, as it
 * sets the paths, the cache and the remote URL. The folders belong to the fixture and outlive a
 * run, so a second run can find what the first one stored.
 */
#include "runtime/requests/FileRequest.h"

#include "LoopbackServer.h"
#include "RequestFixture.h"
#include "runtime/requests/DownloadFileRequest.h"
#include "runtime/requests/LoadFileRequest.h"

namespace Libraries {
namespace {

using BrixoTest::LoopbackServer;
using BrixoTest::LoopbackSocket;

class FileRequestTest : public ContentFixture {};

// Where a URI's bytes come from when copies lie in several places.
struct LookupCase {
    // Becomes the end of the test's name through the lambda at the instantiation, so it must be
    // unique and hold just letters, digits and underscores.
    const char* name;
    bool packaged;
    bool downloaded;
    bool served;
    const char* expected;  // the bytes FileRequest gives, or its error
};

// gtest builds a new fixture for each case, and with it a new temporary folder, so a copy written
// for one case cannot be found by the next.
class FileRequestLookup : public FileRequestTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(FileRequestLookup, TakesThePackagedCopyThenTheDownloadedOneThenTheServer) {
    const LookupCase& c = GetParam();
    const std::string uri = "music/track.bin";
    // The three copies hold different texts, so the bytes alone tell which place they came from.
    if (c.packaged) WriteFile(Assets() / uri, "from the package");
    if (c.downloaded) WriteFile(Downloaded(uri), "downloaded earlier");
    // The server runs even when it has nothing to give. In the "nowhere" case it is still asked
    // once, and that hit is counted although the path is not in its map.
    LoopbackServer server(
        c.served ? std::map<std::string, std::string>{{"/content/" + uri,
                                                       LoopbackServer::Answer("200 OK", "from the server")}}
                 : std::map<std::string, std::string>{});
    ContentRun run(Assets(), DataDir(), server.Url("/content/"));

    auto request = FileRequest::Make(uri);
    ASSERT_TRUE(run.Finish(*request));
    EXPECT_EQ(request->success() ? Text(request->bytes()) : request->errorMessage, c.expected);
    // The server is asked only when nothing is on this machine.
    EXPECT_EQ(server.Hits("/content/" + uri), c.packaged || c.downloaded ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Copies, FileRequestLookup,
                         ::testing::Values(LookupCase{"everywhere", true, true, true, "from the package"},
                                           LookupCase{"packaged_and_downloaded", true, true, false, "from the package"},
                                           LookupCase{"downloaded_and_served", false, true, true, "downloaded earlier"},
                                           LookupCase{"served_only", false, false, true, "from the server"},
                                           LookupCase{"nowhere", false, false, false, "File Not Found"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileRequestTest, AServedFileIsStoredAndReadFromDiskOnTheNextRunWithTheServerGone) {
    const std::string uri = "music/night.bin";
    {
        // The inner block ends the first run and its server before the second run starts.
        // ~ContentRun clears Ref and Data, so a first run that ended later would wipe what the
        // second had set up.
        LoopbackServer server({{"/music/night.bin", LoopbackServer::Answer("200 OK", "night music")}});
        ContentRun run(Assets(), DataDir(), server.Url("/"));
        auto request = FileRequest::Make(uri);
        ASSERT_TRUE(run.Finish(*request));
        EXPECT_EQ(Text(request->bytes()), "night music");
    }
    EXPECT_EQ(FilesUnder(DataDir()), std::vector<std::string>{"DownloadContent/music/night.bin"});
    LoopbackSocket closed;  // nobody listens: a server that is gone
    ContentRun next(Assets(), DataDir(), closed.Url("/"));
    // LoadFileRequest reports a missing file instead of asking the server, so its success shows
    // that the bytes came from disk.
    auto load = LoadFileRequest::Make(uri);
    ASSERT_TRUE(next.Finish(*load));
    EXPECT_EQ(Text(load->bytes()), "night music");
}

TEST_F(FileRequestTest, OneRequestPerKindAndUriForTheWholeRunAndOneDownload) {
    LoopbackServer server({{"/a.bin", LoopbackServer::Answer("200 OK", "A")}});
    ContentRun run(Assets(), DataDir(), server.Url("/"));
    auto first = FileRequest::Make("a.bin");
    auto second = FileRequest::Make("a.bin");
    EXPECT_EQ(first.get(), second.get());
    // The three kinds keep apart under their own keys.
    auto load = LoadFileRequest::Make("a.bin");
    // The requests are of different classes, so their bare addresses are compared.
    EXPECT_NE(static_cast<void*>(load.get()), static_cast<void*>(first.get()));
    EXPECT_TRUE(run.caching->Contains("file_a.bin"));
    EXPECT_TRUE(run.caching->Contains("load_file_a.bin"));
    ASSERT_TRUE(run.Finish(*first));
    // The test makes no DownloadFileRequest itself: the FileRequest made this one on its way,
    // under the download's own key.
    EXPECT_TRUE(run.caching->Contains("down_load_a.bin"));
    EXPECT_EQ(FileRequest::Make("a.bin").get(), first.get());
    EXPECT_EQ(server.Hits("/a.bin"), 1);
}

TEST_F(FileRequestTest, ThePlatformPlaceholderNamesAndroidContentEverywhere) {
    // The placeholder is replaced in the package path, the server path and the stored path alike:
    // "music/{platform}/served.bin" is fetched from /music/Android/served.bin and kept under
    // DownloadContent/music/Android.
    LoopbackServer server({{"/music/Android/served.bin", LoopbackServer::Answer("200 OK", "served")}});
    WriteFile(Assets() / "music/Android/packaged.bin", "packaged");
    ContentRun run(Assets(), DataDir(), server.Url("/"));
    auto packaged = FileRequest::Make("music/{platform}/packaged.bin");
    auto served = FileRequest::Make("music/{platform}/served.bin");
    ASSERT_TRUE(run.Finish(*packaged) && run.Finish(*served));
    EXPECT_EQ(Text(packaged->bytes()), "packaged");
    EXPECT_EQ(Text(served->bytes()), "served");
    EXPECT_TRUE(std::filesystem::exists(Downloaded("music/Android/served.bin")));
}

// What each request kind says when the file cannot be had.
TEST_F(FileRequestTest, FailuresCarryTheirTexts) {
    LoopbackServer server({});
    LoopbackSocket closed;
    const std::string missing = "music/missing.zip";
    {
        ContentRun run(Assets(), DataDir(), server.Url("/"));
        auto load = LoadFileRequest::Make(missing);
        auto download = DownloadFileRequest::Make(missing);
        auto file = FileRequest::Make(missing);
        ASSERT_TRUE(run.Finish(*load) && run.Finish(*download) && run.Finish(*file));
        EXPECT_EQ(load->errorMessage, "File not found in " + Downloaded(missing).string());
        EXPECT_EQ(download->errorMessage, "404 Not Found");
        // The server's own text is not passed on.
        EXPECT_EQ(file->errorMessage, "File Not Found");
    }
    {
        // A new run starts with an empty request cache. In the run above, the same URI would give
        // back the download that already failed with 404.
        ContentRun run(Assets(), DataDir(), closed.Url("/"));
        auto download = DownloadFileRequest::Make(missing);
        ASSERT_TRUE(run.Finish(*download));
        EXPECT_TRUE(download->errorMessage.starts_with("No answer from " + closed.Url("/") + missing + ": "))
            << download->errorMessage;
    }
    {
        WriteFile(Downloaded("here.zip"), "x");
        ContentRun run(Assets(), DataDir(), server.Url("/"));
        auto download = DownloadFileRequest::Make("here.zip");
        ASSERT_TRUE(run.Finish(*download));
        EXPECT_EQ(download->errorMessage, "Already download");
        EXPECT_EQ(server.Hits("/here.zip"), 0);
    }
    // The two failed downloads left no file behind, not even a partial one; the one entry is the
    // file the test wrote.
    EXPECT_EQ(FilesUnder(DataDir()), std::vector<std::string>{"DownloadContent/here.zip"});
}

TEST_F(FileRequestTest, AFailedRequestStaysFailedForTheRunEvenOnceTheFileIsThere) {
    LoopbackSocket closed;
    ContentRun run(Assets(), DataDir(), closed.Url("/"));
    auto first = FileRequest::Make("late.zip");
    ASSERT_TRUE(run.Finish(*first));
    ASSERT_TRUE(first->error());
    // The file now lies where a new request would find it, so the failure seen below can come only
    // from the kept request.
    WriteFile(Downloaded("late.zip"), "arrived");
    auto again = FileRequest::Make("late.zip");
    run.StepUntil([] { return true; });
    EXPECT_EQ(again.get(), first.get());
    EXPECT_EQ(again->errorMessage, "File Not Found");
    EXPECT_FALSE(again->success());
}

// Content names come from configuration, possibly remote: none may reach
// outside our folders, whichever request is asked.
TEST_F(FileRequestTest, ContentPathsThatLeaveTheirFolderAreRefusedAndNothingIsWritten) {
    // The remote URL ends in /content/, so "../escape.zip" joined to it would resolve to
    // /escape.zip, which this server does serve. A path let through would therefore succeed and
    // show up as a hit.
    LoopbackServer server({{"/escape.zip", LoopbackServer::Answer("200 OK", "escape")}});
    // Sits beside the install folder, where "../secret.zip" leads from Assets(). The absolute path
    // in the list matters too: std::filesystem's / operator drops the left side when the right
    // side is absolute.
    WriteFile(root.Path() / "secret.zip", "outside the install");
    ContentRun run(Assets(), DataDir(), server.Url("/content/"));
    for (const std::string uri :
         {"../escape.zip", "../../escape.zip", "a/../../escape.zip", "/etc/hostname", "../secret.zip"}) {
        SCOPED_TRACE(uri);
        auto load = LoadFileRequest::Make(uri);
        auto download = DownloadFileRequest::Make(uri);
        auto file = FileRequest::Make(uri);
        ASSERT_TRUE(run.Finish(*load) && run.Finish(*download) && run.Finish(*file));
        EXPECT_TRUE(load->errorMessage.starts_with("Content path")) << load->errorMessage;
        EXPECT_TRUE(download->errorMessage.starts_with("Content path")) << download->errorMessage;
        EXPECT_EQ(file->errorMessage, "File Not Found");
    }
    EXPECT_EQ(server.Hits("/escape.zip"), 0);
    // Lists the whole root, not just the data folder, so a file written one or two levels too high
    // would be seen.
    EXPECT_EQ(FilesUnder(root.Path()), std::vector<std::string>{"secret.zip"});
}

}  // namespace
}  // namespace Libraries
