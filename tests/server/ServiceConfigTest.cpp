// brixo-scores as a service starts it: settings from its INI file, the
// environment and flags, in that order of strength.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "Eventually.h"
#include "ReadText.h"
#include "RedisProcess.h"
#include "TempFolder.h"

using nlohmann::json;
using namespace std::chrono_literals;

namespace {

// Starts the real server binary once per call of Started and judges it by its log, so the whole
// path from file, environment and flags to the settings in use is tested.
class ServiceConfigTest : public ::testing::Test {
protected:
    // The settings the server reports as it starts listening, or null when it exits first.
    json Started(const std::string& ini, const std::map<std::string, std::optional<std::string>>& env,
                 std::vector<std::string> flags) {
        // The counter gives each run its own INI file and log. With a shared log, a later run
        // could find the "listening" line of an earlier one.
        const auto file = folder.Path() / ("brixo-scores-" + std::to_string(++runs) + ".ini");
        std::ofstream(file) << ini;
        // Port 0 lets the system pick a free port. The test's own flags are added after these
        // fixed ones.
        std::vector<std::string> argv{BRIXO_SCORES_BINARY, "--config",    file.string(), "--port", "0",
                                      "--redis-socket",    redis.Socket()};
        argv.insert(argv.end(), flags.begin(), flags.end());
        const auto log = folder.Path() / ("server-" + std::to_string(runs) + ".log");
        BrixoTest::ChildProcess server(argv, log, env);
        json listening;
        BrixoTest::Eventually(
            [&] {
                // The log is read afresh on each try until the event appears. Waiting also ends
                // once the server has exited, so a refused config doesn't cost the full ten
                // seconds.
                const std::string text = BrixoTest::ReadText(log);
                const auto at = text.find("{\"event\":\"listening\"");
                if (at != std::string::npos) listening = json::parse(text.substr(at, text.find('\n', at) - at));
                return !listening.is_null() || !server.Running();
            },
            10s);
        // Read again after the wait, so that tests can look for the reason a server gave before it
        // stopped.
        lastOutput = BrixoTest::ReadText(log);
        return listening;
    }

    BrixoTest::RedisProcess redis;
    BrixoTest::TempFolder folder;
    std::string lastOutput;
    int runs = 0;
};

// Each setting shows a different depth of override. The threads are set in all three places and go
// from 3 to 5 to 7, max-body is overridden by a flag alone, and max-connections stays at the
// file's 77 throughout. The quoted "5000" in the file must read as the number 5000.
TEST_F(ServiceConfigTest, FlagsWinOverTheEnvironmentWhichWinsOverTheFile) {
    const std::string ini =
        "# a comment\n[brixo-scores]\nthreads = 3\nmax-body = \"5000\"\nmax-connections = 77\n"
        "trusted-proxy = 127.0.0.9\n";
    const std::optional<std::string> unset;
    const struct {
        const char* what;
        std::map<std::string, std::optional<std::string>> env;
        std::vector<std::string> flags;
        int threads, maxBody, maxConnections;
    } cases[] = {
        {"the file alone", {{"BRIXO_SCORES_THREADS", unset}}, {}, 3, 5000, 77},
        {"the environment over the file", {{"BRIXO_SCORES_THREADS", "5"}}, {}, 5, 5000, 77},
        {"a flag over both", {{"BRIXO_SCORES_THREADS", "5"}}, {"--threads", "7", "--max-body", "9000"}, 7, 9000, 77},
    };
    for (const auto& c : cases) {
        const json started = Started(ini, c.env, c.flags);
        ASSERT_FALSE(started.is_null()) << c.what << ": " << lastOutput;
        EXPECT_EQ(started["threads"], c.threads) << c.what;
        EXPECT_EQ(started["maxBody"], c.maxBody) << c.what;
        EXPECT_EQ(started["maxConnections"], c.maxConnections) << c.what;
        EXPECT_EQ(started["trustedProxy"], "127.0.0.9") << c.what;
    }
}

// Covers a misspelt key, a value out of range and a line that is no setting at all. The last has
// no name to report, so the output must give its place in the file instead, as ":1:" for the first
// line.
TEST_F(ServiceConfigTest, AFileWithAnUnknownOrInvalidSettingStopsTheStartWithItsName) {
    const struct {
        const char* ini;
        const char* named;
    } cases[] = {
        {"max-bdy = 5000\n", "max-bdy"},
        {"threads = 0\n", "threads"},
        {"just words\n", ":1:"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Started(c.ini, {}, {}).is_null()) << c.ini;
        EXPECT_NE(lastOutput.find(c.named), std::string::npos) << c.ini << lastOutput;
    }
}

}  // namespace
