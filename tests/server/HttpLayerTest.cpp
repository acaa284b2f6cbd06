// The HTTP layer of brixo-scores against the real server: what a handful of
// sockets, a lying client or a proxy can and cannot do to it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "ChildProcess.h"
#include "ReadText.h"
#include "Eventually.h"
#include "RawHttpClient.h"
#include "ScoreServerRunner.h"
#include "TempFolder.h"

using BrixoTest::RawHttpClient;
using nlohmann::json;
using namespace std::chrono_literals;
using namespace std::string_literals;

namespace {

// Gives each test its own running server and a copy of what it logs. Subclasses change the limits
// by handing their own config to the constructor.
class HttpLayerTest : public ::testing::Test {
protected:
    explicit HttpLayerTest(Scores::ServerConfig config = BrixoTest::ScoreServerRunner::TestConfig())
        : runner(config, {"bad"}, {"class"}, [this](const std::string& line) {
              std::lock_guard lock(logMutex);
              log.push_back(line);
          }) {}

    // A player's token, for reports that must not be counted.
    std::string SignIn() {
        httplib::Client client("127.0.0.1", runner.port);
        const auto answer = client.Post("/v1/players", "", "application/json");
        EXPECT_TRUE(answer && answer->status == 201);
        return answer ? json::parse(answer->body).value("token", "") : "";
    }
    // Gives -1 when there is no answer, so a server that has died can't pass a check for an empty
    // board.
    int64_t BoardSize() {
        httplib::Client client("127.0.0.1", runner.port);
        const auto answer = client.Get("/v1/boards/classic/alltime?board=unverified");
        return answer ? json::parse(answer->body).value("size", int64_t{-1}) : -1;
    }
    // A report that is valid in itself; gameId tells the reports of different cases apart, so that
    // one isn't taken for a repeat of another.
    static std::string Report(const std::string& gameId) {
        return json{{"mode", "classic"}, {"score", 500}, {"gameId", gameId}}.dump();
    }
    // Returns a copy made under the lock, so a caller can walk through it while the server goes on
    // logging.
    std::vector<std::string> Log() {
        std::lock_guard lock(logMutex);
        return log;
    }

    // The mutex and the log come before the runner on purpose: its callback uses both, so they
    // must exist before the server starts and outlive it when the members are destroyed in reverse
    // order.
    std::mutex logMutex;
    std::vector<std::string> log;
    BrixoTest::ScoreServerRunner runner;
};

TEST_F(HttpLayerTest, ThousandsOfIdleAndTricklingConnectionsLeaveANewClientAnswered) {
    // 2,000 idle clients and their 2,000 accepted sockets live in this one process.
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    // The sockets below need 2 x 2,000 + 2 x 16 = 4,032 descriptors; the rest of the 4,500 is left
    // for the server, the test and the new clients. A process may raise its soft limit up to the
    // hard one without privileges, and only a hard limit that is too low skips the test.
    if (files.rlim_cur < 4'500) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, 8'192);
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    if (files.rlim_cur < 4'500) GTEST_SKIP() << "needs 4,500 open files; the hard limit is " << files.rlim_max;

    // From eight loopback addresses: the per-address limit (256) is not what is tested here.
    std::vector<RawHttpClient> idle;
    for (int i = 0; i < 2'000; ++i) idle.emplace_back(runner.port, ("127.0.1." + std::to_string(1 + i % 8)).c_str());
    std::vector<RawHttpClient> slow;
    for (int i = 0; i < 16; ++i) {
        slow.emplace_back(runner.port, "127.0.2.1");
        // The blank line that ends the headers is left out, so these 16 requests stay unfinished
        // and the server has to go on waiting for them.
        ASSERT_TRUE(slow.back().Send("GET /v1/health HTTP/1.1\r\nHost: x\r\n"));
    }
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        // Adds one more header line to each slow request every 50 ms, for at most 100 rounds or
        // about 5 s, and stops early once the calls below are through.
        for (int line = 0; line < 100 && !done; ++line) {
            for (auto& client : slow) client.Send("X-Slow-" + std::to_string(line) + ": 1\r\n");
            std::this_thread::sleep_for(50ms);
        }
    });
    for (int i = 0; i < 20; ++i) {
        httplib::Client client("127.0.0.1", runner.port);  // a new connection each time
        // The short timeouts are the real check: a server whose threads are tied up by the waiting
        // connections would accept or answer too late.
        client.set_connection_timeout(2);
        client.set_read_timeout(2);
        const auto answer = client.Get("/v1/health");
        ASSERT_TRUE(answer) << "call " << i << ": " << httplib::to_string(answer.error());
        EXPECT_EQ(answer->status, 200);
    }
    done = true;
    // The thread uses slow and done by reference, so it has to end before they go out of scope.
    trickle.join();
}

// Cuts both deadlines to half a second, so a request that is trickled in hits them within the
// test's time.
class DeadlineTest : public HttpLayerTest {
protected:
    // Static because it is called to build the base class's argument, before there is an object to
    // call it on.
    static Scores::ServerConfig Config() {
        Scores::ServerConfig config = BrixoTest::ScoreServerRunner::TestConfig();
        config.headerDeadline = 500ms;
        config.bodyDeadline = 500ms;
        return config;
    }
    DeadlineTest() : HttpLayerTest(Config()) {}
};

TEST_F(DeadlineTest, ARequestTrickledInGetsOneDeadlineForAllItsReadsNotOneEach) {
    const std::string token = SignIn();
    // Neither request can ever complete: the first lacks the blank line after its headers, the
    // second declares 100,000 bytes and sends one short report, followed by at most 60 spaces.
    const struct {
        const char* what;
        std::string start;
    } cases[] = {
        {"headers", "GET /v1/health HTTP/1.1\r\nHost: x\r\n"},
        {"body", "POST /v1/scores HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token +
                     "\r\nContent-Length: 100000\r\n\r\n" + Report("slow")},
    };
    for (const auto& c : cases) {
        RawHttpClient slow(runner.port);
        ASSERT_TRUE(slow.Send(c.start));
        // A byte every 100 ms would keep a per-read timeout of 500 ms happy for ever.
        bool closed = false;
        // 60 rounds of 100 ms make 6 s, twelve times the deadline of 500 ms, which leaves room for
        // a slow machine. The result of Send is ignored because the server may close the
        // connection in between.
        for (int i = 0; i < 60 && !closed; ++i) {
            slow.Send(" ");
            closed = slow.ClosedWithin(100ms);
        }
        EXPECT_TRUE(closed) << c.what << ": still open after 6 s of trickling";
    }
    // The report in the unfinished body was whole JSON already, yet it must not be counted before
    // the declared length has arrived.
    EXPECT_EQ(BoardSize(), 0);
}

// Limits small enough to reach by hand: 12 connections in all and 4 per address, so three full
// addresses fill the server.
class ConnectionLimitTest : public HttpLayerTest {
protected:
    static Scores::ServerConfig Config() {
        Scores::ServerConfig config = BrixoTest::ScoreServerRunner::TestConfig();
        config.maxConnections = 12;
        config.maxConnectionsPerAddress = 4;
        return config;
    }
    ConnectionLimitTest() : HttpLayerTest(Config()) {}

    // A connection the server has taken: it answered a request on it.
    static RawHttpClient Held(int port, const char* from) {
        // The connection stays open for as long as the caller keeps the returned client. Waiting
        // for the answer matters: a connection that is merely established may still be in the
        // backlog and not be counted yet.
        RawHttpClient client(port, from);
        client.Send("GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n");
        const auto answer = client.Read();
        EXPECT_TRUE(answer && answer->status == 200) << from;
        return client;
    }
    // Opens a connection, asks once and lets it go on return, so the probe itself takes up no
    // place for long. 0 means that no answer came.
    static int StatusOfANewOne(int port, const char* from) {
        RawHttpClient client(port, from);
        client.Send("GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n");
        const auto answer = client.Read();
        return answer ? answer->status : 0;
    }
};

TEST_F(ConnectionLimitTest, PastEitherLimitANewConnectionIsAnswered503) {
    std::vector<RawHttpClient> held;
    for (int i = 0; i < 4; ++i) held.push_back(Held(runner.port, "127.0.3.1"));
    EXPECT_EQ(StatusOfANewOne(runner.port, "127.0.3.1"), 503) << "a fifth from one address";
    for (int i = 0; i < 4; ++i) held.push_back(Held(runner.port, "127.0.3.2"));  // another address is not held back
    for (int i = 0; i < 4; ++i) held.push_back(Held(runner.port, "127.0.3.3"));
    EXPECT_EQ(StatusOfANewOne(runner.port, "127.0.3.4"), 503) << "past the server's limit";
    held.pop_back();  // one goes: room for one again
    // Polled, because the server learns of the closed connection in its own time; until then a new
    // one may still get 503.
    EXPECT_TRUE(BrixoTest::Eventually([&] { return StatusOfANewOne(runner.port, "127.0.3.4") == 200; }, 5s));
}

TEST_F(HttpLayerTest, BodiesTheServerWillNotReadAreRefusedAndTheConnectionClosed) {
    const std::string token = SignIn();
    const std::string auth = "Authorization: Bearer " + token + "\r\n";
    // Each would count a game if its body were taken; the last two hide a
    // second request in the body as well.
    std::string chunked = "POST /v1/scores HTTP/1.1\r\nHost: x\r\n" + auth + "Transfer-Encoding: chunked\r\n\r\n";
    const std::string report = Report("chunked");
    // The report's opening brace, then spaces, then the rest of the report: together that is still
    // valid JSON, so nothing but its size can be the reason to refuse it. Eight chunks of 0x10000
    // bytes make 524,288.
    chunked += "1\r\n{\r\n";
    for (int i = 0; i < 8; ++i) chunked += "10000\r\n" + std::string(0x10000, ' ') + "\r\n";  // 512 KB of spaces
    chunked += [&] {
        char size[16];
        // A chunk's size is written in hex, and the brace has already been sent, hence size() - 1.
        // The chunk of size 0 ends the body.
        std::snprintf(size, sizeof size, "%zx", report.size() - 1);
        return std::string(size) + "\r\n" + report.substr(1) + "\r\n0\r\n\r\n";
    }();
    // A complete request with a valid token, to be used as the body of another one. A server that
    // answered the outer request and left its body unread would take these bytes for the next
    // request and count the game.
    const std::string smuggled = "POST /v1/scores HTTP/1.1\r\nHost: x\r\n" + auth +
                                 "Content-Length: " + std::to_string(Report("smuggled").size()) + "\r\n\r\n" +
                                 Report("smuggled");
    const struct {
        const char* what;
        std::string request;
        int status;
    } cases[] = {
        {"chunked past the limit", chunked, 413},
        {"declared past the limit",
         "POST /v1/scores HTTP/1.1\r\nHost: x\r\n" + auth + "Content-Length: 400000\r\n\r\n" + Report("long"), 413},
        {"no length", "POST /v1/scores HTTP/1.1\r\nHost: x\r\n" + auth + "\r\n" + Report("nolength"), 411},
        {"a GET with a body",
         "GET /v1/health HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(smuggled.size()) + "\r\n\r\n" +
             smuggled,
         400},
        {"a HEAD with a body",
         "HEAD /v1/health HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" +
             [&] {
                 char size[16];
                 std::snprintf(size, sizeof size, "%zx", smuggled.size());
                 return std::string(size);
             }() +
             "\r\n" + smuggled + "\r\n0\r\n\r\n",
         400},
    };
    for (const auto& c : cases) {
        RawHttpClient client(runner.port);
        // Send runs on its own thread because it can block once the socket buffers are full and
        // the server has stopped reading, while the answer is waiting to be read here.
        std::thread sender([&] { client.Send(c.request); });  // the server may stop reading half way
        const auto answer = client.Read(5s);
        // Joined before the ASSERT, which returns from the test on failure: destroying a thread
        // that is still joinable ends the process.
        sender.join();
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->status, c.status) << c.what;
        EXPECT_NE(RawHttpClient::Lower(answer->head).find("connection: close"), std::string::npos) << c.what;
        // A second answer here would mean that bytes of the refused body were read as a request of
        // their own.
        EXPECT_FALSE(client.Read(300ms)) << c.what << ": nothing more is answered";
        EXPECT_TRUE(client.ClosedWithin(5s)) << c.what;
    }
    EXPECT_EQ(BoardSize(), 0) << "no refused body was counted";
}

// One burst of 300 requests cycles through three addresses with different answers, so a swapped or
// lost answer shows up as a wrong status: answer 4 must be a 404, since 4 % 3 = 1. The errors in
// between must not end the connection.
TEST_F(HttpLayerTest, PipelinedRequestsAreAnsweredInOrderAndOneConnectionCarriesHundreds) {
    RawHttpClient client(runner.port);
    std::string burst;
    const char* paths[] = {"/v1/health", "/v1/nowhere", "/v1/boards/classic/alltime?count=101"};
    const int expected[] = {200, 404, 400};
    for (int i = 0; i < 300; ++i) burst += std::string("GET ") + paths[i % 3] + " HTTP/1.1\r\nHost: x\r\n\r\n";
    ASSERT_TRUE(client.Send(burst));
    for (int i = 0; i < 300; ++i) {
        const auto answer = client.Read();
        ASSERT_TRUE(answer) << "answer " << i << " never came";
        ASSERT_EQ(answer->status, expected[i % 3]) << "answer " << i;
    }
    // And the same connection goes on, one request at a time.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(client.Send("GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n"));
        const auto answer = client.Read();
        // Counted on from the burst, so the message gives the request's place on the whole
        // connection.
        ASSERT_TRUE(answer && answer->status == 200) << "request " << 300 + i;
    }
}

TEST_F(HttpLayerTest, AClientThatAsksToContinueIsToldToBeforeItSendsTheBody) {
    // libcurl asks before large bodies and waits a second when nobody answers.
    RawHttpClient client(runner.port);
    const std::string body = json{{"name", "Zoe"}}.dump();
    // Only the headers go out here. The body is held back until the interim answer is in, so a
    // server that just waits for the body gets stuck at the next Read.
    ASSERT_TRUE(client.Send("POST /v1/players HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\n\r\n"));
    const auto interim = client.Read();
    ASSERT_TRUE(interim);
    EXPECT_EQ(interim->status, 100);
    // The 100 is no final answer: the same request goes on with its body and gets its real status,
    // 201, afterwards.
    ASSERT_TRUE(client.Send(body));
    const auto answer = client.Read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 201) << answer->body;
}

TEST_F(HttpLayerTest, TheListenBacklogHoldsAThousandWaitingConnections) {
    // ss shows a listening socket's backlog as its Send-Q.
    const std::string command = "ss -Hltn 'sport = :" + std::to_string(runner.port) + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[512] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    ::pclose(pipe);
    if (!read) GTEST_SKIP() << "ss (iproute2) is not installed";
    unsigned received = 0, backlog = 0;
    char state[32] = {};
    // The first three columns are state, Recv-Q and Send-Q. %31s leaves room for the closing NUL
    // in state[32].
    ASSERT_EQ(std::sscanf(line, "%31s %u %u", state, &received, &backlog), 3) << line;
    // Linux caps the backlog a program asks for at net.core.somaxconn, so a machine with a lower
    // setting fails here whatever the server asks for.
    EXPECT_GE(backlog, 1'024u) << line;
}

TEST_F(HttpLayerTest, MalformedInputGetsAClientErrorThatTellsNothingOfTheInside) {
    const std::string token = SignIn();
    // Takes the length from the string itself, so NULs and trailing junk are part of the declared
    // body and reach the JSON parser.
    const auto post = [&](const std::string& body) {
        return "POST /v1/scores HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    const struct {
        const char* what;
        std::string request;
    } cases[] = {
        {"bytes after the JSON", post(Report("t1") + "junk")},
        {"a NUL after the JSON", post(Report("t2") + std::string(1, '\0') + "junk")},
        {"a NUL inside the JSON", post("{\"mode\":\"classic\"\0,\"score\":5,\"gameId\":\"t3\"}"s)},
        {"a path that is not UTF-8", "GET /v1/boards/\xFF\xFE/alltime HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"an escaped path that is not UTF-8", "GET /v1/boards/%FF%C0/alltime HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"a broken escape", "GET /v1/players/%G1 HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"not HTTP", "HELLO\r\n\r\n"},
        {"a header line without a colon", "GET /v1/health HTTP/1.1\r\nHost x\r\n\r\n"},
        {"headers past 16 KB", "GET /v1/health HTTP/1.1\r\nX: " + std::string(20'000, 'a') + "\r\n\r\n"},
    };
    for (const auto& c : cases) {
        RawHttpClient client(runner.port);
        client.Send(c.request);
        const auto answer = client.Read(5s);
        ASSERT_TRUE(answer) << c.what;
        // Any 4xx will do, as the exact code differs from case to case; a 5xx would mean that the
        // input got as far as an unhandled failure.
        EXPECT_GE(answer->status, 400) << c.what;
        EXPECT_LT(answer->status, 500) << c.what;
        const json body = json::parse(answer->body, nullptr, false);
        EXPECT_TRUE(body.is_object() && body.contains("error")) << c.what << ": " << answer->body;
        // Head and body are searched together and in lower case, so a library named in a header
        // such as Server is found too, however it is spelt.
        const std::string everything = RawHttpClient::Lower(answer->head + answer->body);
        for (const char* inside : {"exception", "what", "boost", "beast", "std::", "json.exception"})
            EXPECT_EQ(everything.find(inside), std::string::npos) << c.what << ": " << everything;
    }
    EXPECT_EQ(BoardSize(), 0);
}

// Names one loopback address as the proxy and lowers the limit per address to 2, so a few
// connections are enough to tell the proxy from others.
class TrustedProxyTest : public HttpLayerTest {
protected:
    static Scores::ServerConfig Config() {
        Scores::ServerConfig config = BrixoTest::ScoreServerRunner::TestConfig();
        config.trustedProxy = "127.0.4.1";
        config.maxConnectionsPerAddress = 2;
        return config;
    }
    TrustedProxyTest() : HttpLayerTest(Config()) {}

    // Makes one request from the given address and returns the client address the server logged
    // for it. Each header in headers must bring its own line end, as only the closing blank line
    // is added here.
    std::string RemoteLogged(const char* from, const std::string& headers) {
        // A new path for each call, so the log line can be found again among those of earlier
        // calls.
        const std::string path = "/v1/players/" + std::to_string(++calls);
        RawHttpClient client(runner.port, from);
        client.Send("GET " + path + " HTTP/1.1\r\nHost: x\r\n" + headers + "\r\n");
        EXPECT_TRUE(client.Read());
        for (const std::string& line : Log()) {
            const json entry = json::parse(line, nullptr, false);
            if (entry.value("path", "") == path) return entry.value("remote", "");
        }
        // Equal to no expected address, so a missing line fails the comparison and says why.
        return "(no log line)";
    }
    int calls = 0;
};

TEST_F(TrustedProxyTest, OnlyTheTrustedProxyNamesTheClientAndOnlyItIsNotLimitedPerAddress) {
    const struct {
        const char* from;
        std::string headers;
        const char* remote;
    } cases[] = {
        {"127.0.4.1", "X-Forwarded-For: 203.0.113.9, 198.51.100.7\r\n", "198.51.100.7"},  // the proxy's own entry
        {"127.0.4.1", "X-Real-IP: 198.51.100.8\r\n", "198.51.100.8"},
        {"127.0.4.1", "X-Forwarded-For: ::ffff:198.51.100.9\r\n", "198.51.100.9"},
        {"127.0.4.1", "X-Forwarded-For: <script>\r\n", "127.0.4.1"},
        {"127.0.4.1", "", "127.0.4.1"},
        {"127.0.4.2", "X-Forwarded-For: 198.51.100.7\r\nX-Real-IP: 198.51.100.7\r\n", "127.0.4.2"},
    };
    for (const auto& c : cases) EXPECT_EQ(RemoteLogged(c.from, c.headers), c.remote) << c.from << " " << c.headers;

    std::vector<RawHttpClient> viaProxy;
    // The vector keeps all five open at once, well past the limit of 2.
    for (int i = 0; i < 5; ++i) {
        viaProxy.emplace_back(runner.port, "127.0.4.1");
        viaProxy.back().Send("GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n");
        const auto answer = viaProxy.back().Read();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200) << "proxy connection " << i;
    }
}

// Runs the server's binary as a process of its own, since a signal and an exit code can't be
// tested on a server inside the test.
TEST(ScoreServerProcessTest, SigtermLetsTheRequestInFlightFinishThenExits) {
    // Declared before the server, which connects to its socket, and so destroyed after it.
    BrixoTest::RedisProcess redis;
    BrixoTest::TempFolder folder;
    // Port 0 lets the system pick a free port; the server writes the one it got to its log.
    BrixoTest::ChildProcess server({BRIXO_SCORES_BINARY, "--port", "0", "--redis-socket", redis.Socket()},
                                   folder.Path() / "server.log");
    int port = 0;
    ASSERT_TRUE(BrixoTest::Eventually([&] {
        const std::string text = BrixoTest::ReadText(folder.Path() / "server.log");
        const auto at = text.find("\"port\":");
        // The key with its quotes and colon is 7 characters long, so atoi starts right at the
        // number. Until the line is there port stays 0 and the wait goes on.
        if (at != std::string::npos) port = std::atoi(text.c_str() + at + 7);
        return port > 0;
    }));
    httplib::Client signIn("127.0.0.1", port);
    const auto player = signIn.Post("/v1/players", "", "application/json");
    ASSERT_TRUE(player && player->status == 201);
    const std::string token = json::parse(player->body)["token"];
    const std::string report = json{{"mode", "classic"}, {"score", 500}, {"gameId", "inflight"}}.dump();

    // Both connections answered once: the server has taken them, they are not waiting in the backlog.
    const auto taken = [](RawHttpClient& connection) {
        connection.Send("GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n");
        const auto answer = connection.Read();
        return answer && answer->status == 200;
    };
    // Held by pointer so that the connection can be closed before the test waits for the exit.
    auto owned = std::make_unique<RawHttpClient>(port);
    RawHttpClient& client = *owned;
    ASSERT_TRUE(taken(client));
    // Declares the whole report but sends only its first 5 bytes, which leaves the server in the
    // middle of the body.
    ASSERT_TRUE(client.Send("POST /v1/scores HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token +
                            "\r\nContent-Length: " + std::to_string(report.size()) + "\r\n\r\n" + report.substr(0, 5)));
    RawHttpClient idle(port);
    ASSERT_TRUE(taken(idle));
    // The headers are sent before the signal: the request is in flight.
    server.Signal(SIGTERM);
    // Waiting for the log line makes sure that the rest of the body is sent after the server has
    // begun to stop, not before it noticed the signal.
    ASSERT_TRUE(BrixoTest::Eventually(
        [&] { return BrixoTest::ReadText(folder.Path() / "server.log").find("stopping") != std::string::npos; }));
    EXPECT_TRUE(idle.ClosedWithin(5s)) << "an idle connection is closed at once";
    // The other part of the report, from byte 5 on, completes the declared length; the 200 shows
    // that it was still read and handled.
    ASSERT_TRUE(client.Send(report.substr(5)));
    const auto answer = client.Read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200) << answer->body;
    owned.reset();
    // The process must end by itself within 10 s and with code 0; death by the signal would not
    // count as a normal exit.
    EXPECT_EQ(server.ExitCode(10'000ms), 0);
}

}  // namespace
