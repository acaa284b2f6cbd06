/*
 * Checks that the mode catalog loads the shipped document and refuses, by throwing, documents that
 * no game could be played from. The bad documents are written to temporary files, because loading
 * takes a path.
 */
#include "ModeCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Blocks;
using namespace Blocks::Sim;

namespace {

std::filesystem::path Write(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / name;
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the path is returned.
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(ModeCatalog, ReadsTheShippedModes) {
    const ModeCatalog catalog = ModeCatalog::Load(ModeCatalog::ShippedMaster());
    ASSERT_TRUE(catalog.Find("classic"));
    EXPECT_FALSE(catalog.Find("classic")->sudoku);
    EXPECT_EQ(catalog.Find("border")->Shape, Shape::QUAD);
    // An unknown id gives an empty result and does not throw, so callers have to test it.
    EXPECT_FALSE(catalog.Find("nope"));
}

TEST(ModeCatalog, RefusesDocumentsThatCannotBePlayed) {
    // Later entries carry an empty Timer so that the missing timer is not what gets them refused.
    // The QUAD entry is valid field by field; it is the pairing with sudoku that is rejected.
    const std::pair<const char*, const char*> cases[] = {
        {"not-json.json", "{"},
        {"no-modes.json", R"({"MasterAds": {}})"},
        {"no-timer.json", R"({"Blocks_MasterMode": [{"id": "x", "sudoku": false}]})"},
        {"bad-enum.json", R"({"Blocks_MasterMode": [{"id": "x", "Shape": "ROUND", "Timer": {}}]})"},
        {"ring-regions.json", R"({"Blocks_MasterMode": [{"id": "x", "Shape": "QUAD", "sudoku": true, "Timer": {}}]})"},
        {"empty.json", R"({"Blocks_MasterMode": []})"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const auto path = Write(std::string("brixo-sim-") + name, text);
        EXPECT_THROW(ModeCatalog::Load(path), std::runtime_error);
        std::filesystem::remove(path);
    }
    // A file that cannot be opened raises the same exception type as bad content, so one handler
    // covers both.
    EXPECT_THROW(ModeCatalog::Load("/nonexistent/master.json"), std::runtime_error);
}
