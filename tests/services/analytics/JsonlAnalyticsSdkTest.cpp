/*
 * Checks the analytics SDK that appends reports to a local file, one line of JSON each. Nothing is
 * written until collection is switched on, and that switch is itself a line. At the size limit the
 * file becomes the older one and a new file begins, so reports from before the older file are
 * lost. The tests read the files back and compare parsed values, and the closing one follows a
 * report from the facade down to the file.
 */
#include "services/analytics/JsonlAnalyticsSdk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>

#include "analytics/AnalyticsFixtures.h"
#include "engine/FrameLoop.h"
#include "engine/LogCapture.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/CloudAnalytis.h"

namespace BrixoTest {
namespace {

using Fundamental::JsonlAnalyticsSdk;
using nlohmann::json;

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every line must parse on its own; the parsed lines, in file order.
std::vector<json> ReadJsonLines(const std::filesystem::path& path) {
    std::vector<json> parsed;
    for (const auto& line : ReadLines(path)) {
        EXPECT_TRUE(json::accept(line)) << line;
        // parse() throws on bad text, so a bad line is recorded as a failure above and then
        // skipped, and the test goes on.
        if (json::accept(line)) parsed.push_back(json::parse(line));
    }
    return parsed;
}

TEST(JsonlAnalyticsSdk, WritesOneJsonLinePerReportWithNamesAndTypedParameters) {
    TempFolder folder;
    JsonlAnalyticsSdk sdk(folder.path);
    sdk.SetAnalyticsCollectionEnabled(true);
    sdk.SetUserProperty("version_number", "01020300");
    sdk.SetCurrentScreen("Home", "Home");
    sdk.LogEvent(
        "end_game",
        {{"id", std::string("classic")}, {"score", std::string("120")}, {"total", std::int64_t{42}}, {"ratio", 0.5}});
    // Text the game did not make: a line break and bytes that are not UTF-8.
    sdk.LogEvent("enjoying", {{"value", std::string("Greate\n\xff\xfe")}});

    const auto lines = ReadJsonLines(sdk.FilePath());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], json::parse(R"({"kind":"collection","enabled":true})"));
    EXPECT_EQ(lines[1], json::parse(R"({"kind":"user_property","name":"version_number","value":"01020300"})"));
    EXPECT_EQ(lines[2], json::parse(R"({"kind":"screen","name":"Home","class":"Home"})"));
    EXPECT_EQ(lines[3], json::parse(R"({"kind":"event","name":"end_game",
        "params":{"id":"classic","score":"120","total":42,"ratio":0.5}})"));
    EXPECT_EQ(lines[4]["name"], "enjoying");
    // Seven characters are the six letters and the line break, which must be escaped in the file
    // or the record would split in two. What the invalid bytes become is left open.
    EXPECT_EQ(lines[4]["params"]["value"].get<std::string>().substr(0, 7), "Greate\n");
}

TEST(JsonlAnalyticsSdk, WritesNothingWhileCollectionIsOff) {
    TempFolder folder;
    JsonlAnalyticsSdk sdk(folder.path);
    sdk.LogEvent("new_game", {});
    sdk.SetCurrentScreen("Home", "Home");
    sdk.SetUserProperty("version_number", "01000000");
    // Collection is off in a new SDK, and then not even an empty file is made.
    EXPECT_FALSE(std::filesystem::exists(sdk.FilePath()));
}

TEST(JsonlAnalyticsSdk, RotatesAtTheSizeLimitKeepingOneOlderFile) {
    TempFolder folder;
    // An event here takes about 48 bytes as compact JSON, so roughly six fit, and 40 events force
    // several rotations.
    constexpr std::uintmax_t LIMIT = 300;
    // The count runs on into the second run, so the numbers in the event names stay consecutive.
    int written = 0;
    {
        JsonlAnalyticsSdk sdk(folder.path, LIMIT);
        sdk.SetAnalyticsCollectionEnabled(true);
        for (; written < 10; ++written) sdk.LogEvent("e" + std::to_string(written), {{"n", std::string("x")}});
    }
    // A second run appends and counts what is already in the file.
    JsonlAnalyticsSdk sdk(folder.path, LIMIT);
    sdk.SetAnalyticsCollectionEnabled(true);
    for (; written < 40; ++written) {
        sdk.LogEvent("e" + std::to_string(written), {{"n", std::string("x")}});
        // Measured after each report, so a single line that passes the limit is caught.
        ASSERT_LE(std::filesystem::file_size(sdk.FilePath()), LIMIT) << written;
    }

    ASSERT_TRUE(std::filesystem::exists(sdk.OldFilePath()));
    EXPECT_LE(std::filesystem::file_size(sdk.OldFilePath()), LIMIT);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), std::filesystem::directory_iterator()),
              2);

    // The two files hold the newest reports, oldest file first, none lost between them.
    std::vector<std::string> names;
    for (const auto& path : {sdk.OldFilePath(), sdk.FilePath()})
        for (const auto& line : ReadJsonLines(path))
            if (line["kind"] == "event") names.push_back(line["name"]);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "e39");
    // Each number must be one more than the last; a gap would mean a report lost at a rotation.
    // The first number is left open, since older reports are gone by then.
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_EQ(std::stoi(names[i].substr(1)), std::stoi(names[i - 1].substr(1)) + 1);
}

TEST(JsonlAnalyticsSdk, AnUnwritableFolderLogsOnceAndNeverThrows) {
    TempFolder folder;
    // A plain file where the folder should be makes writing fail. The temporary stream closes at
    // the end of its statement, so the file exists before the SDK is made.
    const auto blocker = folder.path / "not-a-folder";
    std::ofstream(blocker) << "x";
    Engine::LogCapture log;
    JsonlAnalyticsSdk sdk(blocker, 200);

    EXPECT_NO_THROW({
        sdk.SetAnalyticsCollectionEnabled(true);
        for (int i = 0; i < 20; ++i) sdk.LogEvent("new_game", {{"id", std::string("classic")}});
    });
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The whole path a report takes: facade, cloud backend held until ready,
// conversion, file.
TEST(JsonlAnalyticsSdk, ReceivesTheGamesReportsThroughTheCloudBackendOnceReady) {
    TempFolder folder;
    Engine::FrameLoop loop;
    JsonlAnalyticsSdk sdk(folder.path);
    int status = 7;
    // Declared after sdk and status, so the backend it owns is destroyed before the things it
    // refers to.
    Fundamental::Analytics analytics;
    analytics.analytises.push_back(std::make_unique<Fundamental::CloudAnalytis>(
        loop.Routines(), [&status] { return status; }, sdk));

    analytics.LogEvent("end_game", {{"id", std::string("classic")}, {"score", 120}, {"total", std::int64_t{120}}});
    loop.Step(1 / 60.f);
    EXPECT_FALSE(std::filesystem::exists(sdk.FilePath()));

    status = 0;
    loop.Step(1 / 60.f);
    loop.Step(1 / 60.f);
    const auto lines = ReadJsonLines(sdk.FilePath());
    ASSERT_EQ(lines.size(), 2u);
    // The line before this one is the collection switch. The int score arrives as text and the
    // 64-bit total as a number, as the backend's conversion makes them.
    EXPECT_EQ(lines[1]["params"], json::parse(R"({"id":"classic","score":"120","total":120})"));
}

}  // namespace
}  // namespace BrixoTest
