#include "runtime/requests/DownloadFileRequest.h"

#include <future>

#include "../RuntimeFixture.h"
#include "LoopbackServer.h"
#include "RequestFixture.h"
#include "ZipMaker.h"
#include "runtime/requests/LoadFileRequest.h"

namespace Libraries {
namespace {

using BrixoTest::LoopbackServer;
using BrixoTest::ZipMaker;

class DownloadFileRequestTest : public ContentFixture {};

TEST_F(DownloadFileRequestTest, AConnectionCutHalfWayLeavesNoFileALaterStartWouldTrust) {
    // The server promises 1000 bytes and hangs up after 500, as a killed
    // transfer does.
    const std::string cut =
        "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n" + std::string(500, 'x');
    LoopbackServer server({{"/music/big.zip", cut}});
    {
        ContentRun run(Assets(), DataDir(), server.Url("/"));
        auto download = DownloadFileRequest::Make("music/big.zip");
        ASSERT_TRUE(run.Finish(*download));
        EXPECT_TRUE(download->error());
        EXPECT_FALSE(download->success());
    }
    EXPECT_EQ(FilesUnder(DataDir()), std::vector<std::string>{});
    ContentRun next(Assets(), DataDir(), server.Url("/"));
    auto load = LoadFileRequest::Make("music/big.zip");
    ASSERT_TRUE(next.Finish(*load));
    EXPECT_TRUE(load->error());
}

TEST_F(DownloadFileRequestTest, APartFileLeftByAKilledRunIsNeverReadAndIsReplaced) {
    const std::string bundle = ZipMaker::MakeText({{"track.ogg", "music"}});
    WriteFile(Downloaded("music/track.zip").string() + ".part-999-0", bundle.substr(0, 10));
    LoopbackServer server({{"/music/track.zip", LoopbackServer::Answer("200 OK", bundle)}});
    ContentRun run(Assets(), DataDir(), server.Url("/"));
    auto load = LoadFileRequest::Make("music/track.zip");
    ASSERT_TRUE(run.Finish(*load));
    EXPECT_TRUE(load->error());
    auto download = DownloadFileRequest::Make("music/track.zip");
    ASSERT_TRUE(run.Finish(*download));
    EXPECT_EQ(Text(download->bytes()), bundle);
    EXPECT_EQ(FilesUnder(DataDir()), std::vector<std::string>{"DownloadContent/music/track.zip"});
}

TEST_F(DownloadFileRequestTest, ADownloadPastTheSizeCapFailsAndLeavesNothing) {
    LoopbackServer server({{"/huge.zip", LoopbackServer::Answer("200 OK", std::string(4096, 'h'))}});
    ContentRun run(Assets(), DataDir(), server.Url("/"));
    HttpDownloads::Options options;
    options.maxBytes = 1 << 10;
    run.downloads->SetOptions(options);
    auto download = DownloadFileRequest::Make("huge.zip");
    ASSERT_TRUE(run.Finish(*download));
    EXPECT_TRUE(download->errorMessage.starts_with("Download larger than")) << download->errorMessage;
    EXPECT_EQ(FilesUnder(DataDir()), std::vector<std::string>{});
}

// Quitting while the content server holds a download open (it takes the
// connection and never answers) ends the transfer instead of waiting out
// its 30 s stall time-out, and leaves no part file behind.
TEST_F(DownloadFileRequestTest, GoingAwayEndsADownloadTheServerNeverAnswersAndLeavesNothing) {
    BrixoTest::LoopbackSocket silent;
    silent.Listen();
    {
        ContentRun run(Assets(), DataDir(), silent.Url("/"));
        auto download = DownloadFileRequest::Make("music/slow.zip");
        run.loop.Step(1 / 60.f);
        ASSERT_TRUE(Eventually([&] { return !FilesUnder(DataDir()).empty(); })) << "the transfer began";
        auto gone = std::async(std::launch::async, [&] { run.downloads.reset(); });
        ASSERT_EQ(gone.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        EXPECT_FALSE(download->finish()) << "nobody is told of a transfer cut by the exit";
    }
    EXPECT_EQ(FilesUnder(DataDir()), std::vector<std::string>{});
    EXPECT_FALSE(RunnerBridge::LeftWorkersBehind());
}

TEST_F(DownloadFileRequestTest, DownloadsDoNotWaitForTheFileReadWorkers) {
    LoopbackServer server({{"/a.bin", LoopbackServer::Answer("200 OK", "A")}});
    ContentRun run(Assets(), DataDir(), server.Url("/"));
    // Three slow file reads hold every worker slot.
    Gate gate;
    for (int i = 0; i < Runner::maxThreads; ++i) Runner::RunAsync([&gate] { gate.Pass(); });
    ASSERT_FALSE(Runner::CanRunAsync());
    auto download = DownloadFileRequest::Make("a.bin");
    const bool finished = run.Finish(*download);
    gate.Open();
    ASSERT_TRUE(Eventually([] { return Runner::numThreads.load() == 0; }));
    ASSERT_TRUE(finished);
    EXPECT_EQ(Text(download->bytes()), "A");
}

// A download that cannot start says why, and never claims the server was
// silent when nothing was asked of it.
TEST_F(DownloadFileRequestTest, ADownloadThatCannotStartSaysWhy) {
    LoopbackServer server({{"/music/x.zip", LoopbackServer::Answer("200 OK", "x")}});
    const struct {
        const char* name;
        std::string remoteUrl;
        bool folderBlocked;  // a file stands where the download folder goes
        std::string error;   // how the error starts
    } cases[] = {
        {"no server configured", "", false, "No content server address for music/x.zip: music/x.zip"},
        {"no scheme", "content.example/", false,
         "No content server address for music/x.zip: content.example/music/x.zip"},
        {"not the web", "file:///tmp/", false, "No content server address for music/x.zip: file:///tmp/music/x.zip"},
        {"folder blocked", server.Url("/"), true, "Could not make the folder "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = root.Path() / c.name;
        if (c.folderBlocked) WriteFile(data / "DownloadContent", "in the way");
        ContentRun run(Assets(), data, c.remoteUrl);
        auto download = DownloadFileRequest::Make("music/x.zip");
        ASSERT_TRUE(run.Finish(*download));
        EXPECT_TRUE(download->errorMessage.starts_with(c.error)) << download->errorMessage;
    }
    EXPECT_EQ(server.Hits("/music/x.zip"), 0);
}

// A bundle from the server is kept only when it opens: one hostile entry
// turns it away, and nothing lands on disk, inside or outside our folders.
TEST_F(DownloadFileRequestTest, AHostileBundleIsRefusedAndNothingIsWritten) {
    const std::vector<std::pair<std::string, std::vector<ZipMaker::Entry>>> archives = {
        {"climbs out", {{"track.ogg", "fine"}, {"../x", "escaped"}}},
        {"climbs out deeper", {{"music/../../../x", "escaped"}}},
        {"absolute", {{"/tmp/x", "escaped"}}},
        {"a link", {{"track.ogg", "/etc/passwd", true}}},
        {"not a zip", {}},
    };
    std::map<std::string, std::string> routes;
    for (size_t i = 0; i < archives.size(); ++i) {
        const std::string body =
            archives[i].second.empty() ? "plain text, not an archive" : ZipMaker::MakeText(archives[i].second);
        routes["/bad" + std::to_string(i) + ".zip"] = LoopbackServer::Answer("200 OK", body);
    }
    LoopbackServer server(routes);
    ContentRun run(Assets(), DataDir(), server.Url("/"));
    for (size_t i = 0; i < archives.size(); ++i) {
        SCOPED_TRACE(archives[i].first);
        auto download = DownloadFileRequest::Make("bad" + std::to_string(i) + ".zip");
        ASSERT_TRUE(run.Finish(*download));
        EXPECT_TRUE(download->errorMessage.starts_with("Bundle bad")) << download->errorMessage;
    }
    EXPECT_EQ(FilesUnder(root.Path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace Libraries
