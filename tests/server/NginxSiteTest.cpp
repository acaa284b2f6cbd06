// The nginx site shipped for the public side (packaging/brixo-scores.nginx),
// in a real nginx the test starts on a loopback port with a certificate it
// makes, in front of a real brixo-scores.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "Eventually.h"
#include "LoopbackSocket.h"
#include "RawHttpClient.h"
#include "ReadText.h"
#include "ScoreServerRunner.h"
#include "TempFolder.h"

using nlohmann::json;
using namespace std::chrono_literals;

namespace {

// Takes requests through the shipped site configuration to a live score server, to check what the
// two do together. SetUp rewrites the site's ports and certificate paths for a temporary folder,
// starts nginx on the result and waits until it accepts connections. The tests then send whole
// requests with Curl(), or bare bytes with RawHttpClient where a client must stall. What the
// server saw of a client is read back from its log lines, which the runner's callback collects and
// Log() parses.
const char* const NGINX = "/usr/sbin/nginx";

// Replaces the first match only, and throws when there is none. A reworded site file thus stops
// the test at once instead of leaving nginx with the real port or certificate path.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("the site has no '" + from + "'");
    return text.replace(at, from.size(), to);
}

class NginxSiteTest : public ::testing::Test {
protected:
    static Scores::ServerConfig Config() {
        Scores::ServerConfig config = BrixoTest::ScoreServerRunner::TestConfig();
        // nginx reaches the server from loopback, so this address has to be the trusted one for
        // the client address it forwards to be used.
        config.trustedProxy = "127.0.0.1";
        return config;
    }

    void SetUp() override {
        if (!std::filesystem::exists(NGINX)) GTEST_SKIP() << "nginx (Debian's nginx-light) is not installed";
        const std::string d = dir.Path().string();
        ASSERT_EQ(std::system(("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                               "-subj /CN=localhost -keyout " +
                               d + "/key.pem -out " + d + "/cert.pem 2>/dev/null")
                                  .c_str()),
                  0);
        {
            // The inner block ends the socket's life before nginx is started on the port it had.
            BrixoTest::LoopbackSocket free;
            port = free.Port();
        }
        std::string site = BrixoTest::ReadText(std::string(BRIXO_ASSETS_DIR) + "/../packaging/brixo-scores.nginx");
        site = Replaced(site, "listen 443 ssl;", "listen 127.0.0.1:" + std::to_string(port) + " ssl;");
        // Only the one loopback port is wanted, so the IPv6 listener is removed, not moved.
        site = Replaced(site, "listen [::]:443 ssl;", "");
        site = Replaced(site, "/etc/ssl/certs/brixo-scores.pem", d + "/cert.pem");
        site = Replaced(site, "/etc/ssl/private/brixo-scores.key", d + "/key.pem");
        site = Replaced(site, "server 127.0.0.1:8420;", "server 127.0.0.1:" + std::to_string(runner.port) + ";");
        // The unnamed stream is closed at the end of its statement, so the file is complete on
        // disk before nginx reads it.
        std::ofstream(dir.Path() / "site.conf") << site;
        // Without daemon and master mode nginx stays a single foreground process, the very one
        // ChildProcess started and can watch. The temporary paths are moved into the folder
        // because the built-in ones may not be writable for an ordinary user.
        std::ofstream(dir.Path() / "nginx.conf")
            << "daemon off;\nmaster_process off;\npid " << d << "/nginx.pid;\nerror_log " << d << "/error.log;\n"
            << "events { worker_connections 1024; }\nhttp {\n  access_log off;\n"
            << "  client_body_temp_path " << d << "/body;\n  proxy_temp_path " << d << "/proxy;\n"
            << "  fastcgi_temp_path " << d << "/fastcgi;\n  uwsgi_temp_path " << d << "/uwsgi;\n"
            << "  scgi_temp_path " << d << "/scgi;\n  include " << d << "/site.conf;\n}\n";
        nginx = std::make_unique<BrixoTest::ChildProcess>(
            std::vector<std::string>{NGINX, "-p", d, "-c", d + "/nginx.conf"}, dir.Path() / "nginx.out");
        // The wait also ends when nginx has exited, for instance over a configuration error,
        // instead of using up its ten seconds. The check after it tells the two endings apart and
        // prints nginx's error log.
        ASSERT_TRUE(BrixoTest::Eventually(
            [&] {
                try {
                    BrixoTest::RawHttpClient probe(port);
                    return true;
                } catch (const std::exception&) {
                    return !nginx->Running() ? true : false;
                }
            },
            10s));
        ASSERT_TRUE(nginx->Running()) << BrixoTest::ReadText(dir.Path() / "error.log");
    }

    // curl over TLS from 127.0.0.7: the status and the body.
    std::pair<int, std::string> Curl(const std::string& path, const std::string& extra = "") {
        const std::string out = (dir.Path() / "curl.body").string();
        // The -k accepts the self-signed certificate. The source address differs from the one
        // nginx itself connects from, so a log line shows which of the two the server took for the
        // client. The extra arguments go to the shell as they are, so callers do their own
        // quoting.
        const std::string command = "curl -sk --max-time 5 --interface 127.0.0.7 -o " + out + " -w '%{http_code}' " +
                                    extra + " https://127.0.0.1:" + std::to_string(port) + path;
        FILE* pipe = ::popen(command.c_str(), "r");
        char status[16] = {};
        if (pipe) {
            // With no output the status stays empty and atoi makes it 0, which no test expects, so
            // a curl that could not run fails the comparison.
            if (!std::fgets(status, sizeof status, pipe)) status[0] = 0;
            ::pclose(pipe);
        }
        return {std::atoi(status), BrixoTest::ReadText(out)};
    }

    std::vector<json> Log() {
        std::lock_guard lock(logMutex);
        std::vector<json> lines;
        for (const auto& line : log) lines.push_back(json::parse(line, nullptr, false));
        return lines;
    }

    // Members are destroyed in reverse order: nginx first, then the server, then the log and mutex
    // its callback uses, and the folder with their files last. Moving the runner above the log
    // would let the callback outlive what it writes to.
    BrixoTest::TempFolder dir;
    std::mutex logMutex;
    std::vector<std::string> log;
    BrixoTest::ScoreServerRunner runner{Config(), {"bad"}, {"class"}, [this](const std::string& line) {
                                            std::lock_guard lock(logMutex);
                                            log.push_back(line);
                                        }};
    int port = 0;
    std::unique_ptr<BrixoTest::ChildProcess> nginx;
};

TEST_F(NginxSiteTest, AReportThroughTheSiteLandsWithTheClientsAddressAndTheMetricsStayInside) {
    // Empty data makes curl send a POST. The made-up forwarding header must not turn up as the
    // remote address in any log line checked below.
    const auto player = Curl("/v1/players", "--data '' -H 'X-Forwarded-For: 6.6.6.6'");
    ASSERT_EQ(player.first, 201) << player.second << BrixoTest::ReadText(dir.Path() / "error.log");
    const std::string token = json::parse(player.second)["token"];
    const auto report =
        Curl("/v1/scores", "-H 'Authorization: Bearer " + token + "' -H 'Content-Type: application/json' --data '" +
                               json{{"mode", "classic"}, {"score", 40}, {"gameId", "tls"}}.dump() + "'");
    ASSERT_EQ(report.first, 200) << report.second;
    // Without this flag the loop would pass even if the report had never been logged.
    bool logged = false;
    for (const json& line : Log())
        if (line.value("path", "") == "/v1/scores") {
            EXPECT_EQ(line.value("remote", ""), "127.0.0.7") << line;
            logged = true;
        }
    EXPECT_TRUE(logged);
    for (const json& line : Log())
        EXPECT_NE(line.value("remote", ""), "6.6.6.6") << "a client's own X-Forwarded-For is never believed";

    // The server itself answers 403 to a forwarded client, so a 404 here points to the site
    // turning the request away.
    EXPECT_EQ(Curl("/metrics").first, 404);
    // The body limit holds at the site already.
    std::ofstream(dir.Path() / "big.json") << std::string(400'000, ' ');
    EXPECT_EQ(Curl("/v1/scores", "--data-binary @" + (dir.Path() / "big.json").string()).first, 413);
}

TEST_F(NginxSiteTest, TheWebPagesAreServedThroughTheSiteReadOnly) {
    for (const std::string path : {"/", "/daily/2026-12-23", "/boards/classic/alltime?start=0", "/players/"}) {
        const auto page = Curl(path, "-H 'Accept: text/html'");
        // The players path without an id is a 404, yet it must still come as an HTML page like the
        // others.
        EXPECT_EQ(page.first, path == "/players/" ? 404 : 200) << path;
        EXPECT_NE(page.second.find("<html lang=\"en\">"), std::string::npos) << path;
    }
    // The same paths that answer a GET refuse a POST, made by the empty data, and a PUT.
    EXPECT_EQ(Curl("/", "--data ''").first, 403);
    EXPECT_EQ(Curl("/boards/classic/alltime", "-X PUT --data ''").first, 403);
    EXPECT_EQ(Curl("/other").first, 404);
}

TEST_F(NginxSiteTest, SlowClientsAtTheSiteStopNoOtherClient) {
    // The vector keeps all 16 unfinished handshakes open while the health calls run. They come
    // from another address than Curl's, so a limit per address would not count them against it. A
    // call held up by them ends after curl's five seconds and fails the status check.
    std::vector<BrixoTest::RawHttpClient> slow;
    for (int i = 0; i < 16; ++i) {
        slow.emplace_back(port, "127.0.0.8");
        slow.back().Send("\x16\x03\x01");  // the first bytes of a TLS hello, and no more
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Curl("/v1/health").first, 200) << "call " << i;
}

}  // namespace
