/*
 * Runs RunDefaults on the shipped master and user documents, writes into a temporary folder and
 * reads the results back. The first test writes, compares with the record store, then feeds the
 * output in again. The second covers the refusals, which return status 2 and leave the target as
 * it was. The out and err streams belong to the fixture, so messages from several runs in one test
 * add up.
 */
#include "DefaultsCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ModeCatalog.h"
#include "TempFolder.h"
#include "data/Data.h"

namespace {

using Blocks::Sim::DefaultsRequest;
using Blocks::Sim::RunDefaults;

// Binary mode keeps the bytes as written, so that two files can be compared exactly on any
// platform.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> KeysOf(const std::string& text) {
    std::vector<std::string> keys;
    // ordered_json keeps the keys in document order. The plain json type sorts them by name, which
    // would hide a wrong order.
    const auto document = nlohmann::ordered_json::parse(text);
    for (auto it = document.begin(); it != document.end(); ++it) keys.push_back(it.key());
    return keys;
}

struct DefaultsCommandTest : testing::Test {
    BrixoTest::TempFolder folder;
    std::ostringstream out, err;
    const std::filesystem::path shipped = Blocks::Sim::ModeCatalog::ShippedMaster().parent_path();
    DefaultsRequest Request(const std::filesystem::path& to) {
        // The last value is the folder that must not be overwritten unasked; here it is the
        // shipped one.
        return {shipped / Fundamental::Data::DefaultMaster, shipped / Fundamental::Data::DefaultUser, to, shipped};
    }
};

// The shipped documents come back whole: every record in the store's order,
// compact, the modes as shipped; written again from what was written, they
// do not change.
TEST_F(DefaultsCommandTest, WritesBothDocumentsFromTheStoreAndTheyComeBackTheSame) {
    ASSERT_EQ(RunDefaults(Request(folder.path / "first"), out, err), 0) << err.str();
    const std::string master = Read(folder.path / "first" / "DefaultMaster.json");
    const std::string user = Read(folder.path / "first" / "DefaultUser.json");
    // The expected keys are listed from a freshly reset store, so they do not depend on what the
    // run left in it.
    Fundamental::Data::Reset();
    std::vector<std::string> masterKeys, userKeys;
    for (const auto& [key, record] : Fundamental::Data::Masters()) masterKeys.push_back(key);
    for (const auto& [key, record] : Fundamental::Data::Users()) userKeys.push_back(key);
    EXPECT_EQ(KeysOf(master), masterKeys);
    EXPECT_EQ(KeysOf(user), userKeys);
    EXPECT_EQ(master.find('\n'), std::string::npos) << "compact";
    const auto shippedModes = nlohmann::json::parse(Read(shipped / "DefaultMaster.json"))["Blocks_MasterMode"];
    const auto modes = nlohmann::json::parse(master)["Blocks_MasterMode"];
    // The sizes must match before the loop indexes both lists. Only the ids and their order are
    // compared, not the other fields of a mode.
    ASSERT_EQ(modes.size(), shippedModes.size());
    for (std::size_t i = 0; i < modes.size(); ++i) EXPECT_EQ(modes[i]["id"], shippedModes[i]["id"]);

    DefaultsRequest again{folder.path / "first" / "DefaultMaster.json", folder.path / "first" / "DefaultUser.json",
                          folder.path / "second", shipped};
    ASSERT_EQ(RunDefaults(again, out, err), 0) << err.str();
    EXPECT_EQ(Read(folder.path / "second" / "DefaultMaster.json"), master);
    EXPECT_EQ(Read(folder.path / "second" / "DefaultUser.json"), user);
}

// The shipped folder is written only when asked; a document that cannot be
// read writes nothing.
TEST_F(DefaultsCommandTest, KeepsTheAssetsFolderUnlessAskedAndRefusesABrokenDocument) {
    const auto assets = folder.path / "assets";
    std::filesystem::create_directories(assets);
    // The temporary stream closes at the end of the statement, so the marker is on disk before the
    // command runs.
    std::ofstream(assets / "DefaultMaster.json") << "kept";
    // The extra "." and the trailing separator make this path differ from assets as text. The
    // refusal has to recognise the folder itself, not its spelling.
    DefaultsRequest request = Request(assets / "." / "");
    request.assets = assets;
    EXPECT_EQ(RunDefaults(request, out, err), 2);
    EXPECT_NE(err.str().find("--over-assets"), std::string::npos) << err.str();
    EXPECT_EQ(Read(assets / "DefaultMaster.json"), "kept");
    request.overAssets = true;
    EXPECT_EQ(RunDefaults(request, out, err), 0) << err.str();
    EXPECT_NE(Read(assets / "DefaultMaster.json"), "kept");

    // This is well-formed JSON, so the refusal comes from reading the record and not from parsing
    // the text.
    std::ofstream(folder.path / "broken.json") << R"({"Blocks_MasterMode": [{"id": 5}]})";
    DefaultsRequest broken = Request(folder.path / "out");
    broken.master = folder.path / "broken.json";
    EXPECT_EQ(RunDefaults(broken, out, err), 2);
    EXPECT_FALSE(std::filesystem::exists(folder.path / "out" / "DefaultMaster.json"));
}

}  // namespace
