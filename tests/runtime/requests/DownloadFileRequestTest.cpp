/*
 * Checks what a download leaves on disk and what its request reports when the server is slow, cut
 * off, silent or sends a bad bundle. Most tests start a ContentRun with a server's address, finish
 * a DownloadFileRequest in it and then list the files that remain. A server is declared before the
 * run that uses it, so it outlives that run. The test of the speed and time limits calls
 * HttpDownloads directly, against a server that sends its answer in small pieces.
 */
#include "runtime/requests/DownloadFileRequest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <thread>

#include "../RuntimeFixture.h"
#include "LoopbackServer.h"
#include "RequestFixture.h"
#include "ZipMaker.h"
#include "runtime/http/HttpDownloads.h"
#include "runtime/requests/LoadFileRequest.h"

namespace Libraries {
namespace {

using BrixoTest::LoopbackServer;
using BrixoTest::ZipMaker;

class DownloadFileRequestTest : public ContentFixture {};

// A server that answers a download with a large length and then sends
// `chunk` bytes every `every`, for as long as the client listens.
class DripServer {
public:
    // The socket listens before the thread starts, so a client can connect as soon as the
    // constructor is done. The thread serves a single connection.
    DripServer(std::size_t chunk, std::chrono::milliseconds every) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system picks a free one at bind.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(_fd, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(_fd, 4);
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length);
        // getsockname has filled in the port the system chose, in network byte order.
        _port = ntohs(address.sin_port);
        // The two parameters are captured by value, since the thread outlives the constructor
        // call.
        _thread = std::thread([this, chunk, every] {
            const int client = ::accept(_fd, nullptr, nullptr);
            // Also the way out when no client ever came and the destructor shuts the socket down.
            if (client < 0) return;
            char request[4096];
            // Takes the request off the socket without looking at it: whatever the path, the
            // answer is the same.
            [[maybe_unused]] const auto got = ::recv(client, request, sizeof request, 0);
            // The length is far out of reach: at 4096 bytes every 100 ms it would take about 244
            // s, so a download can end only by a limit.
            const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 10000000\r\n\r\n";
            // Without MSG_NOSIGNAL, sending after the client has hung up would raise SIGPIPE and
            // end the test process; with it, send just fails and the loop stops.
            bool open = ::send(client, head.data(), head.size(), MSG_NOSIGNAL) > 0;
            const std::string bytes(chunk, 'x');
            while (open && !_stop) {
                std::this_thread::sleep_for(every);
                open = ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0;
            }
            ::close(client);
        });
    }
    // The flag ends the sending loop after at most one more pause and send, and the shutdown wakes
    // a thread still waiting in accept. Both have to come before the join, which would otherwise
    // wait for ever.
    ~DripServer() {
        _stop = true;
        ::shutdown(_fd, SHUT_RDWR);
        ::close(_fd);
        _thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/track.zip"; }

private:
    int _fd = -1;
    int _port = 0;
    // Set by the destroying thread and read by the server thread, hence atomic.
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

// A server that drips a download holds it no longer than the limits: below
// the lowest speed for the stall time, or past the total time, the download
// ends, says which, and leaves no file.
TEST_F(DownloadFileRequestTest, ADrippingServerIsCutAtTheLowestSpeedOrTheTotalTime) {
    struct Case {
        const char* name;
        std::size_t chunk;
        std::chrono::milliseconds every;
        // A part of the status message, which tells which of the two limits ended the download.
        const char* says;
    } cases[] = {
        {"slower than the lowest speed", 16, std::chrono::milliseconds(100), "too slow"},
        {"fast enough but past the total time", 4096, std::chrono::milliseconds(100), "timed out"},
    };
    // The first case sends 16 bytes every 100 ms, about 160 bytes a second; the second about 40 KB
    // a second.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DripServer server(c.chunk, c.every);
        Libraries::HttpDownloads::Options options;
        // Shorter than the total time, so the slow case meets this limit first. The fast case
        // never counts as stalled and runs on to the 2 s total.
        options.stallTimeout = std::chrono::seconds(1);
        options.totalTimeout = std::chrono::seconds(2);
        const auto target = DataDir() / "drip.zip";
        const std::atomic<bool> cancel{false};
        // Returns the result straight to this thread, so no run and no frames are needed.
        const auto result = Libraries::HttpDownloads::DownloadNow(server.Url(), target, options, {}, cancel);
        EXPECT_FALSE(result.success);
        EXPECT_NE(result.statusMessage.find(c.says), std::string::npos) << result.statusMessage;
        EXPECT_FALSE(std::filesystem::exists(target));
        // The name used while the transfer runs has to be gone too, not just the final one.
        EXPECT_FALSE(std::filesystem::exists(target.string() + Libraries::HttpDownloads::PART_SUFFIX));
    }
}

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
    // The 500 bytes that did arrive are not kept under any name.
    EXPECT_EQ(FilesUnder(DataDir()), std::vector<std::string>{});
    // A second run over the same folders plays the later start: the load finds nothing and fails,
    // even though the server is still there.
    ContentRun next(Assets(), DataDir(), server.Url("/"));
    auto load = LoadFileRequest::Make("music/big.zip");
    ASSERT_TRUE(next.Finish(*load));
    EXPECT_TRUE(load->error());
}

TEST_F(DownloadFileRequestTest, APartFileLeftByAKilledRunIsNeverReadAndIsReplaced) {
    const std::string bundle = ZipMaker::MakeText({{"track.ogg", "music"}});
    // The first 10 bytes of a real archive, under a part name that belongs to another run.
    WriteFile(Downloaded("music/track.zip").string() + ".part-999-0", bundle.substr(0, 10));
    LoopbackServer server({{"/music/track.zip", LoopbackServer::Answer("200 OK", bundle)}});
    ContentRun run(Assets(), DataDir(), server.Url("/"));
    // The load goes first, while the part file is the only thing there. After the download it
    // would find the finished file.
    auto load = LoadFileRequest::Make("music/track.zip");
    ASSERT_TRUE(run.Finish(*load));
    EXPECT_TRUE(load->error());
    auto download = DownloadFileRequest::Make("music/track.zip");
    ASSERT_TRUE(run.Finish(*download));
    EXPECT_EQ(Text(download->bytes()), bundle);
    // One file in the whole data folder: the old part file has gone as well.
    EXPECT_EQ(FilesUnder(DataDir()), std::vector<std::string>{"DownloadContent/music/track.zip"});
}

TEST_F(DownloadFileRequestTest, ADownloadPastTheSizeCapFailsAndLeavesNothing) {
    LoopbackServer server({{"/huge.zip", LoopbackServer::Answer("200 OK", std::string(4096, 'h'))}});
    ContentRun run(Assets(), DataDir(), server.Url("/"));
    HttpDownloads::Options options;
    // 1 << 10 is 1024 bytes, a quarter of the 4096 the server sends.
    options.maxBytes = 1 << 10;
    // Set before the request is made, so that the transfer starts under the new cap.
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
        // Finish would wait for an end that never comes, so the request is only given one frame to
        // start.
        run.loop.Step(1 / 60.f);
        // Without this wait the downloads could be torn down before there was a transfer to cut,
        // and the test would pass without testing anything.
        ASSERT_TRUE(Eventually([&] { return !FilesUnder(DataDir()).empty(); })) << "the transfer began";
        // Done on another thread so that a teardown that hangs shows up as a failed wait. The 20 s
        // allowed are less than the 30 s stall time-out, so waiting that out would fail as well.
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
    // Makes sure every slot is really taken; with one free, the download could succeed by using
    // it.
    ASSERT_FALSE(Runner::CanRunAsync());
    auto download = DownloadFileRequest::Make("a.bin");
    // Kept and asserted later: an ASSERT here would leave the test while the jobs still wait on
    // the gate, a local they hold by reference.
    const bool finished = run.Finish(*download);
    gate.Open();
    // The gate must not go out of scope before the last job has passed it.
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
        // Each case has a data folder of its own, so the file that blocks one does not touch the
        // others.
        const auto data = root.Path() / c.name;
        // A plain file already has the folder's name, so the folder cannot be made.
        if (c.folderBlocked) WriteFile(data / "DownloadContent", "in the way");
        ContentRun run(Assets(), data, c.remoteUrl);
        auto download = DownloadFileRequest::Make("music/x.zip");
        ASSERT_TRUE(run.Finish(*download));
        EXPECT_TRUE(download->errorMessage.starts_with(c.error)) << download->errorMessage;
    }
    // Counts over all the cases. The blocked one did have this server's address, so zero also
    // shows that the folder is made before anything is asked for.
    EXPECT_EQ(server.Hits("/music/x.zip"), 0);
}

// A bundle from the server is kept only when it opens: one hostile entry
// turns it away, and nothing lands on disk, inside or outside our folders.
TEST_F(DownloadFileRequestTest, AHostileBundleIsRefusedAndNothingIsWritten) {
    // The first archive starts with a good entry, to show that one bad entry turns the whole
    // bundle away. A link's content is its target. The last has no entries, which stands for a
    // body that is no archive.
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
        // The routes are /bad0.zip to /bad4.zip, in the order of the list, and the requests below
        // build the same names.
        routes["/bad" + std::to_string(i) + ".zip"] = LoopbackServer::Answer("200 OK", body);
    }
    LoopbackServer server(routes);
    ContentRun run(Assets(), DataDir(), server.Url("/"));
    for (size_t i = 0; i < archives.size(); ++i) {
        SCOPED_TRACE(archives[i].first);
        auto download = DownloadFileRequest::Make("bad" + std::to_string(i) + ".zip");
        ASSERT_TRUE(run.Finish(*download));
        // The start is common to all five; the number and the reason that follow differ.
        EXPECT_TRUE(download->errorMessage.starts_with("Bundle bad")) << download->errorMessage;
    }
    // Lists the whole root and not just the data folder, so a file that climbed out into a
    // neighbouring folder would show up too.
    EXPECT_EQ(FilesUnder(root.Path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace Libraries
