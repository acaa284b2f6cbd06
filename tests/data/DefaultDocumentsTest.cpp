/*
 * Loads the shipped DefaultMaster.json and DefaultUser.json into a fresh registry and checks that
 * they fit the records and each other. Both documents must load first, because the later checks
 * read modes, tutorials and leader boards back from the registry.
 */
#include <fstream>
#include <set>
#include <sstream>

#include "DataFixture.h"
#include "ReadText.h"
#include "data/json/JsonExtension.h"
#include "data/records/MasterLeaderBoard.h"
#include "data/records/MasterTutorial.h"
#include "game/board/MasterMode.h"

using namespace Fundamental;
using BrixoTest::DataFixture;

namespace {

std::string Read(const std::string& name) {
    return BrixoTest::ReadText(std::filesystem::path(BRIXO_ASSETS_DIR) / name);
}

std::set<std::string> KeysOf(const DataMap& records) {
    std::set<std::string> keys;
    for (const auto& [key, record] : records) keys.insert(key);
    return keys;
}

// Every member goes through the same reader the game uses; none may fail.
void LoadDocument(const std::string& name, const DataMap& expectedKeys) {
    const auto doc = JsonExtension::Parse(Read(name));
    // A failed ASSERT leaves only this helper; the test itself goes on with the next document.
    ASSERT_TRUE(doc.is_object()) << name;
    std::set<std::string> seen;
    for (const auto& [key, value] : doc.items()) {
        SCOPED_TRACE(name + " " + key);
        EXPECT_NO_THROW(Data::Load(key, value.dump()));
        seen.insert(key);
    }
    // Comparing whole sets catches a record the document leaves out, which loading alone would not
    // show.
    EXPECT_EQ(seen, KeysOf(expectedKeys)) << name << " names every record of its kind";
}

}  // namespace

class DefaultDocuments : public DataFixture {};

TEST_F(DefaultDocuments, EveryRecordReadsAndEveryModeCanBePlayed) {
    LoadDocument(Data::DefaultMaster, Data::Masters());
    LoadDocument(Data::DefaultUser, Data::Users());
    EXPECT_TRUE(log->errors.empty());

    const auto modes = Data::Alls<Blocks::MasterMode>();
    std::set<std::string> ids;
    for (const auto& mode : *modes) {
        SCOPED_TRACE(mode->id);
        ids.insert(mode->id);
        // Stops the test at the first mode without a timer, while the EXPECT checks below let the
        // loop go on.
        ASSERT_TRUE(mode->Timer.has_value()) << "a mode without a timer cannot be set up";
        if (mode->Shape == Blocks::Shape::QUAD) {
            EXPECT_FALSE(mode->sudoku) << "rings exist on the 10 by 10 board only";
        }
        if (mode->Bomb.enable) {
            EXPECT_GT(mode->Bomb.numberSpawn, 0);
            EXPECT_GT(mode->Bomb.timesExplosive, 0);
        }
        ASSERT_TRUE(mode->Revive.has_value());
    }
    EXPECT_TRUE(ids.count("classic"));

    // Tutorials open the mode named by their id, and cover every mode.
    std::set<std::string> covered;
    // Counts the tutorials marked for the first start, so that two of them fail the test just as
    // none would.
    int firstRun = 0;
    for (const auto& tutorial : *Data::Alls<Blocks::MasterTutorial>()) {
        EXPECT_TRUE(ids.count(tutorial->id)) << tutorial->id;
        covered.insert(tutorial->modes.begin(), tutorial->modes.end());
        firstRun += tutorial->firstOpenApp ? 1 : 0;
    }
    // Equality works both ways: no mode lacks a tutorial, and no tutorial lists a mode that does
    // not exist.
    EXPECT_EQ(covered, ids);
    EXPECT_EQ(firstRun, 1);
    EXPECT_TRUE(Data::Get<Blocks::MasterTutorial>("classic")->firstOpenApp);

    // Find is used because Get by id would create a missing board and so hide the gap.
    for (const char* board : {"classic", "border", "limit", "faster", "bomb", "total"})
        EXPECT_NE(Data::Find<Blocks::MasterLeaderBoard>(board), nullptr) << board;
}
