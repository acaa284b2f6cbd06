/*
 * Runs HttpClient::Get against servers on the loopback interface and checks the response after a
 * success, an error status, redirects, a refused scheme, a refused connection and a time-out. Most
 * tests go through GetAndWait, which sends the request, steps the fixture's frame loop until the
 * callback has run, and hands back the response. Completion is delivered from a stepped frame, so
 * a caller that stops stepping never hears of it. The last test calls Get without options, and so
 * depends on the process-wide defaults, which it changes and puts back.
 */
#include "runtime/http/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "../RuntimeFixture.h"
#include "LoopbackServer.h"

namespace Libraries {
namespace {

using BrixoTest::LoopbackServer;
using BrixoTest::LoopbackSocket;

using namespace std::chrono_literals;

class HttpClientTest : public RuntimeFixture {
protected:
    // Steps frames until the callback has run; returns the response it got.
    HttpResponse GetAndWait(const std::string& url, const HttpClient::Options& options = {}) {
        // The callback writes to these two locals by reference, so it has to run before this
        // function returns.
        std::optional<HttpResponse> got;
        std::thread::id calledOn;
        HttpClient::Get(
            url,
            [&](const HttpResponse& response) {
                // Copied, because it is read after the callback has returned.
                got = response;
                calledOn = std::this_thread::get_id();
            },
            options);
        // No frame has been stepped since Get, so a value here would mean the callback ran inside
        // Get or on another thread.
        EXPECT_FALSE(got) << "completion must wait for a frame";
        // The transfer takes real time while the loop moves only when stepped, so each check steps
        // one frame first. How many frames that takes is not fixed.
        EXPECT_TRUE(Eventually([&] {
            StepFrames(1);
            return got.has_value();
        }));
        // Frames are stepped on this thread, so equal ids show that the callback came out of
        // StepFrames. If it never ran, calledOn still holds the id of no thread and this fails
        // too.
        EXPECT_EQ(calledOn, std::this_thread::get_id());
        // After a time-out there is no value to read; an empty response lets the test go on to its
        // own expectations.
        return got.value_or(HttpResponse{});
    }
};

TEST_F(HttpClientTest, SuccessfulGetDeliversTextAndBytesOnTheMainThread) {
    // The length is given because the body holds a zero byte: 5 + 1 + 5 = 11. Built from the
    // literal alone, the string would end at "hello".
    const std::string body("hello\0bytes", 11);
    LoopbackServer server({{"/file.bin", LoopbackServer::Answer("200 OK", body)}});
    const HttpResponse response = GetAndWait(server.Url("/file.bin"));
    EXPECT_TRUE(response.success);
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.statusMessage, "200 OK");
    EXPECT_EQ(response.Text(), body);
    EXPECT_EQ(response.bytes.size(), 11u);
}

// Every non-2xx answer fails with its status line's code and phrase.
TEST_F(HttpClientTest, NonSuccessAnswersFailWithTheirStatusMessage) {
    // "/missing" has no route, so its 404 is the server's own answer. "/bare" is written out by
    // hand so that the status line ends right after the code.
    LoopbackServer server({
        {"/gone", LoopbackServer::Answer("410 Gone", "")},
        {"/broken", LoopbackServer::Answer("500 Internal Server Error", "oops")},
        {"/custom", LoopbackServer::Answer("503 Come Back Later", "")},
        {"/bare", "HTTP/1.1 404\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
    });
    const struct {
        std::string path;
        long code;
        std::string message;
    } cases[] = {
        {"/missing", 404, "404 Not Found"},
        {"/gone", 410, "410 Gone"},
        {"/broken", 500, "500 Internal Server Error"},
        {"/custom", 503, "503 Come Back Later"},  // the server's own phrase wins
        {"/bare", 404, "404 Not Found"},          // no phrase: the standard one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResponse response = GetAndWait(server.Url(c.path));
        EXPECT_FALSE(response.success);
        EXPECT_EQ(response.statusCode, c.code);
        EXPECT_EQ(response.statusMessage, c.message);
    }
}

TEST_F(HttpClientTest, RedirectsAreFollowedUpToTheLimit) {
    // The target is mostly a bare path, which the client has to resolve against the address it
    // asked. The header line brings its own CRLF.
    auto redirect = [](const std::string& to) {
        return LoopbackServer::Answer("302 Found", "", "Location: " + to + "\r\n");
    };
    LoopbackServer server({
        {"/r3", redirect("/r2")},
        {"/r2", redirect("/r1")},
        {"/r1", redirect("/end")},
        {"/end", LoopbackServer::Answer("200 OK", "arrived")},
        {"/loop", redirect("/loop")},
        {"/to-file", redirect("file:///etc/hostname")},
    });
    HttpClient::Options options;
    // /r3 to /r2 to /r1 to /end is three redirects, so a limit of 3 just suffices and a limit of 2
    // stops before /end.
    options.maxRedirects = 3;
    const HttpResponse followed = GetAndWait(server.Url("/r3"), options);
    EXPECT_TRUE(followed.success);
    EXPECT_EQ(followed.Text(), "arrived");

    options.maxRedirects = 2;
    const HttpResponse tooMany = GetAndWait(server.Url("/r3"), options);
    EXPECT_FALSE(tooMany.success);
    EXPECT_FALSE(tooMany.statusMessage.empty());
    EXPECT_TRUE(tooMany.bytes.empty());

    // This route points at itself, so only a limit in the default options can end it.
    const HttpResponse looping = GetAndWait(server.Url("/loop"));
    EXPECT_FALSE(looping.success);

    // The rule on schemes has to hold for a redirect's target as well as for the first address.
    const HttpResponse toFile = GetAndWait(server.Url("/to-file"));
    EXPECT_FALSE(toFile.success);
    EXPECT_TRUE(toFile.bytes.empty());
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreAllowed) {
    // These failures too must arrive through the callback on a later frame, since GetAndWait
    // checks for that.
    for (const std::string url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "not a url"}) {
        SCOPED_TRACE(url);
        const HttpResponse response = GetAndWait(url);
        EXPECT_FALSE(response.success);
        EXPECT_FALSE(response.statusMessage.empty());
        EXPECT_TRUE(response.bytes.empty());
    }
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithoutAStatus) {
    std::string url;
    {
        LoopbackSocket closed;  // bound, never listening: connecting is refused
        url = closed.Url("/x");
    }
    const HttpResponse response = GetAndWait(url);
    EXPECT_FALSE(response.success);
    // Zero stands for no HTTP answer at all, which tells this failure from an error status.
    EXPECT_EQ(response.statusCode, 0);
    EXPECT_FALSE(response.statusMessage.empty());
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
    LoopbackSocket silent;
    silent.Listen();  // the kernel completes the connection; nobody ever reads or writes
    HttpClient::Options options;
    // Longer than the total on purpose: the connection itself succeeds, so the total time is the
    // limit that has to end this.
    options.connectTimeout = 500ms;
    options.totalTimeout = 300ms;
    const HttpResponse response = GetAndWait(silent.Url("/slow"), options);
    EXPECT_FALSE(response.success);
    EXPECT_EQ(response.statusCode, 0);
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(response.statusMessage.find("imed out"), std::string::npos) << response.statusMessage;
}

TEST_F(HttpClientTest, GetUsesTheDefaultOptions) {
    LoopbackSocket silent;
    silent.Listen();
    const HttpClient::Options saved = HttpClient::DefaultOptions();
    HttpClient::Options quick;
    quick.totalTimeout = 200ms;
    HttpClient::SetDefaultOptions(quick);
    std::optional<HttpResponse> got;
    // GetAndWait always passes options, so the call is made directly here to reach the defaults.
    HttpClient::Get(silent.Url("/"), [&](const HttpResponse& response) { got = response; });
    const bool finished = Eventually([&] {
        StepFrames(1);
        return got.has_value();
    });
    // Put back before the assertion, because a failing ASSERT returns at once and would leave the
    // 200 ms limit to later tests.
    HttpClient::SetDefaultOptions(saved);
    ASSERT_TRUE(finished);
    EXPECT_FALSE(got->success);
}

}  // namespace
}  // namespace Libraries
