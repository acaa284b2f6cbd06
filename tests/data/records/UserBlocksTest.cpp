/*
 * Covers the player's record from memory to storage and back: bests per mode, the total and the
 * saved game. Helpers play a bomb game until its snapshot has content in each part, and compare a
 * resumed game with the original. Tests that reload call Data::Reset first, so the result comes
 * from storage and not from memory. Further tests kill a process after saving, spoil a saved game
 * in different ways, and let two connections write to one folder.
 */
#include "data/records/UserBlocks.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "DataFixture.h"
#include "data/Data.h"
#include "data/storage/SqliteStorage.h"
#include "game/flow/BrixoCommands.h"

using Fundamental::Data;
using Fundamental::JsonExtension;
using namespace Blocks;

namespace {

MasterMode BombMode() {
    MasterMode mode;
    mode.id = "bomb";
    mode.sudoku = false;
    mode.Timer = Timer{};
    mode.Bomb = BombConfig{true, 6, 1};
    mode.Revive = Revive{true, 1};
    return mode;
}

// Tries the slots in order, then the cells row by row, and plays the first placement that fits.
// Returns false without changing the game when no remaining piece fits.
bool PlaceFirstFit(BrixoGame& game) {
    for (int slot = 0; slot < BrixoGame::NUM_NEXT_BLOCK; ++slot) {
        NextGeometric& piece = game.NextGeometricAt(slot);
        if (piece.removed) continue;
        for (int y = 0; y < game.board.Height(); ++y)
            for (int x = 0; x < game.board.Width(); ++x)
                if (game.board.CanInsert(piece, x, y)) {
                    InsertCommand command(slot, x, y);
                    game.Execute(command);
                    return true;
                }
    }
    return false;
}

// A game waiting for a move with a bomb on the board, a played and an
// unplayed slot and some score: every part of a snapshot has content.
std::unique_ptr<BrixoGame> GameInProgress() {
    auto game = std::make_unique<BrixoGame>();
    game->masterMode = BombMode();
    game->Initialized();
    for (int move = 0; move < 40; ++move) {
        if (!PlaceFirstFit(*game)) break;
        // Adds 7 on the first move, 8 on the second and so on, so the score is not zero when the
        // snapshot is taken.
        game->score += 7 + move;  // the scoring listener's job in the real game
        const bool waiting = game->CurrentState() == game->playing.get();
        int played = 0;
        for (const auto& slot : game->nextGeometrics) played += slot.removed ? 1 : 0;
        // With three slots, one or two must be played: a snapshot with none or all played would
        // not show that the removed flags survive per slot.
        if (waiting && !game->boomModule.placeBooms.empty() && played > 0 && played < BrixoGame::NUM_NEXT_BLOCK)
            return game;
    }
    // Reached when the game gets stuck or 40 moves pass without such a position, so callers have
    // to check for null.
    return nullptr;
}

void ExpectSameGame(const BrixoGame& actual, const BrixoGame& expected) {
    EXPECT_EQ(actual.board.Cells(), expected.board.Cells());
    EXPECT_EQ(actual.board.shape, expected.board.shape);
    // An assertion, because the loop below indexes both lists by the expected size.
    ASSERT_EQ(actual.nextGeometrics.size(), expected.nextGeometrics.size());
    for (std::size_t i = 0; i < expected.nextGeometrics.size(); ++i) {
        EXPECT_EQ(actual.nextGeometrics[i].Cells(), expected.nextGeometrics[i].Cells()) << "slot " << i;
        EXPECT_EQ(actual.nextGeometrics[i].removed, expected.nextGeometrics[i].removed) << "slot " << i;
    }
    EXPECT_EQ(actual.boomModule.placeBooms, expected.boomModule.placeBooms);
    EXPECT_EQ(actual.boomModule.remainSpawn, expected.boomModule.remainSpawn);
    EXPECT_EQ(actual.score, expected.score);
}

// The game is initialized first and filled afterwards, so the saved values replace those of the
// fresh game.
std::unique_ptr<BrixoGame> ResumedFrom(const BrixoGame::RawData& saved) {
    auto game = std::make_unique<BrixoGame>();
    game->masterMode = BombMode();
    game->Initialized();
    saved.Fill(*game);
    return game;
}

}  // namespace

class UserBlocksTest : public BrixoTest::DataFixture {};

TEST_F(UserBlocksTest, HightScoreOfAnUnplayedModeIsZeroAndTheNewEntryIsStoredWithTheRecord) {
    auto user = Data::Get<UserBlocks>();
    EXPECT_EQ(user->HightScore("border"), 0);
    user->SetHightScore("classic", 250);
    // Asking for border's best already added an entry with 0, so there are two records after one
    // SetHightScore.
    ASSERT_EQ(user->Records.size(), 2u);
    EXPECT_TRUE(storage->Keys().empty());  // neither call saves
    ASSERT_TRUE(Data::Save(*user));
    EXPECT_NE(storage->GetString("Blocks_UserBlocks", "")
                  .find(R"("Records":[{"modeId":"border","hightScore":0,"finishTutorial":false},)"
                        R"({"modeId":"classic","hightScore":250,"finishTutorial":false}])"),
              std::string::npos);
}

// Callers may hold on to the reference that Record returns. A container that moves its elements as
// it grows would leave `classic` dangling after these 100 additions.
TEST_F(UserBlocksTest, ARecordHandedOutStaysValidWhileOthersAreAdded) {
    auto user = Data::Get<UserBlocks>();
    UserBlocks::ModeRecord& classic = user->Record("classic");
    for (int i = 0; i < 100; ++i) user->Record("mode" + std::to_string(i));
    classic.finishTutorial = true;
    classic.hightScore = 40;
    EXPECT_EQ(user->HightScore("classic"), 40);
    EXPECT_TRUE(user->Record("classic").finishTutorial);
    EXPECT_EQ(user->Records.size(), 101u);
}

TEST_F(UserBlocksTest, ASavedGameComesBackThroughStorageAsTheSameGame) {
    auto game = GameInProgress();
    ASSERT_NE(game, nullptr);
    BrixoGame::RawData snapshot;
    snapshot.Copy(*game);
    ASSERT_TRUE(Data::Get<UserBlocks>()->BackupGame(snapshot));
    EXPECT_NE(
        storage->GetString("Blocks_UserBlocks", "").find(R"("backupGame":{"modeId":"bomb","board":{"encodeValues":[[)"),
        std::string::npos);

    Data::Reset();
    Data::LoadUser();
    const auto& loaded = Data::Get<UserBlocks>()->backupGame;
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->modeId, "bomb");
    ExpectSameGame(*ResumedFrom(*loaded), *game);
    EXPECT_TRUE(log->errors.empty());

    // CleanBackupGame has to save by itself: the reload that follows finds no game although
    // nothing else here calls Save.
    ASSERT_TRUE(Data::Get<UserBlocks>()->CleanBackupGame());
    Data::Reset();
    Data::LoadUser();
    EXPECT_FALSE(Data::Get<UserBlocks>()->backupGame.has_value());
}

TEST_F(UserBlocksTest, AProcessKilledRightAfterTheSaveLeavesTheGameOnDisk) {
    auto game = GameInProgress();
    ASSERT_NE(game, nullptr);
    BrixoGame::RawData snapshot;
    snapshot.Copy(*game);
    BrixoTest::TempFolder folder;

    // The fork comes before the database is opened, because an SQLite connection must not be
    // carried over into a child process. Child and parent each open their own.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::shared_ptr<Fundamental::IKeyValueStorage> disk = Fundamental::SqliteStorage::Open(folder.path, log);
        // _exit ends the child without running the test framework or the destructors it inherited.
        // The codes 2, 3 and 4 tell the parent which step failed.
        if (!disk) _exit(2);
        Data::SetStorage(disk);
        Data::Reset();
        // Set in memory only. It reaches the disk because BackupGame stores the whole record along
        // with the game.
        Data::Get<UserBlocks>()->totalScore = 999;
        if (!Data::Get<UserBlocks>()->BackupGame(snapshot)) _exit(3);
        // SIGKILL cannot be caught, so no destructor or exit handler gets to write anything out.
        // What the parent finds was written before BackupGame returned.
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    std::shared_ptr<Fundamental::IKeyValueStorage> disk = Fundamental::SqliteStorage::Open(folder.path, log);
    ASSERT_NE(disk, nullptr);
    Data::SetStorage(disk);
    Data::Reset();
    Data::LoadUser();
    auto user = Data::Get<UserBlocks>();
    EXPECT_EQ(user->totalScore, 999);
    ASSERT_TRUE(user->backupGame.has_value());
    ExpectSameGame(*ResumedFrom(*user->backupGame), *game);
    // Data lets go of the storage before the temporary folder goes out of scope.
    Data::SetStorage(nullptr);
}

TEST_F(UserBlocksTest, ASavedGameThatCannotBeResumedIsDroppedButTheScoresStay) {
    auto game = GameInProgress();
    ASSERT_NE(game, nullptr);
    UserBlocks user;
    user.totalScore = 4321;
    user.backupGame.emplace();
    user.backupGame->Copy(*game);
    // Kept as a JSON value, so that each case can spoil one part of an otherwise valid save.
    const auto good = JsonExtension::Parse(JsonExtension::ToJson(user));

    using Fundamental::Json::Value;
    struct Case {
        const char* name;
        std::function<void(Value& saved)> spoil;
        // The text expected after "Drop saved game - ".
        const char* error;
    };
    const Case cases[] = {
        {"short row", [](Value& s) { s["board"]["encodeValues"][3].erase(0); }, "board: rows of different lengths"},
        {"small board",
         [](Value& s) {
             // The 8 by 8 rows are of equal length, so the board passes that check and is refused
             // for its size.
             Value rows = Value::array();
             for (int y = 0; y < 8; ++y) rows.push_back(Value::array({0, 0, 0, 0, 0, 0, 0, 0}));
             s["board"]["encodeValues"] = rows;
         },
         "board: not a 9 by 9 or 10 by 10 board"},
        {"no board", [](Value& s) { s.erase("board"); }, "board: empty grid"},
        {"bad colour", [](Value& s) { s["board"]["encodeValues"][0][0] = 12; }, "board: cell value 12 out of range"},
        {"two pieces", [](Value& s) { s["nextGeometrics"].erase(2); }, "expected 3 pieces, found 2"},
        {"empty piece", [](Value& s) { s["nextGeometrics"][1]["encodeValues"] = Value::array({Value::array()}); },
         "piece 1: empty grid"},
        {"bomb outside",
         [](Value& s) {
             // Columns of the 10-wide board run from 0 to 9, so 10 is the first one outside.
             s["placeBooms"] = Value::array({{{"posX", 10}, {"posY", 0}, {"remainTimes", 3}}});
         },
         "bomb at (10, 0) with 3 turns is not on the board"},
        {"two bombs on one cell",
         [](Value& s) {
             s["placeBooms"] = Value::array(
                 {{{"posX", 2}, {"posY", 3}, {"remainTimes", 3}}, {{"posX", 2}, {"posY", 3}, {"remainTimes", 5}}});
         },
         "two bombs on (2, 3)"},
        {"more bombs than cells",
         [](Value& s) {
             // These bombs repeat the ten cells of row 0, so they are duplicates too. The expected
             // message shows that the count is checked before the cells.
             Value bombs = Value::array();
             for (int i = 0; i < 100'000; ++i) bombs.push_back({{"posX", i % 10}, {"posY", 0}, {"remainTimes", 3}});
             s["placeBooms"] = bombs;
         },
         "100000 bombs on a board of 100 cells"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that damage does not add up.
        Value spoiled = good;
        c.spoil(spoiled["backupGame"]);
        log->errors.clear();
        Data::Load("Blocks_UserBlocks", JsonExtension::Dump(spoiled));
        auto loaded = Data::Get<UserBlocks>();
        EXPECT_EQ(loaded->totalScore, 4321) << c.name;
        EXPECT_FALSE(loaded->backupGame.has_value()) << c.name;
        // Comparing the whole list also rules out a second error line.
        EXPECT_EQ(log->errors, std::vector<std::string>{std::string("Drop saved game - ") + c.error}) << c.name;
    }

    log->errors.clear();
    // The unspoiled text loads without an error, which shows that the drops above come from the
    // damage and not from the round trip through JSON.
    Data::Load("Blocks_UserBlocks", JsonExtension::Dump(good));
    EXPECT_TRUE(Data::Get<UserBlocks>()->backupGame.has_value());
    EXPECT_TRUE(log->errors.empty());
}

namespace {

// Two copies of the game on one data folder: each holds the record it read
// at its start, and the one that saves last must not lower what the other
// stored. The other copy writes through a connection of its own.
TEST_F(UserBlocksTest, ASaveNeverLowersABestScoreAnotherCopyOfTheGameStored) {
    BrixoTest::TempFolder folder;
    std::shared_ptr<Fundamental::IKeyValueStorage> ours = Fundamental::SqliteStorage::Open(folder.path, log);
    auto other = Fundamental::SqliteStorage::Open(folder.path, log);
    ASSERT_TRUE(ours && other);
    Data::SetStorage(ours);
    Data::Reset();
    auto user = Data::Get<UserBlocks>();
    user->SetHightScore("classic", 59);
    user->SetHightScore("border", 80);
    user->totalScore = 300;

    // The cases build on each other because `user` is kept throughout. Bomb's 25 comes from the
    // second case and still stands after the unreadable record of the third; classic goes from 59
    // to 63 and finally to 900.
    const struct {
        const char* name;
        std::string theirs;
        int classic, border, bomb;
    } cases[] = {
        {"theirs higher in one mode, ours in another",
         R"({"Records":[{"modeId":"classic","hightScore":63},{"modeId":"border","hightScore":10}]})", 63, 80, 0},
        {"a mode only they played", R"({"Records":[{"modeId":"bomb","hightScore":25}],"totalScore":999})", 63, 80, 25},
        {"their record unreadable", "not json", 63, 80, 25},
        {"their best stored as digits, read as its number", R"({"Records":[{"modeId":"classic","hightScore":"900"}]})",
         900, 80, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Flushed, so that the other connection's text is stored before our save looks at it.
        ASSERT_TRUE(other->SetString("Blocks_UserBlocks", c.theirs) && other->Flush());
        ASSERT_TRUE(Data::Save(*user));

        const auto stored = JsonExtension::To<UserBlocks>(other->GetString("Blocks_UserBlocks", ""));
        auto read = stored;
        EXPECT_EQ(read.HightScore("classic"), c.classic);
        EXPECT_EQ(read.HightScore("border"), c.border);
        EXPECT_EQ(read.HightScore("bomb"), c.bomb);
        // The save also raises the bests in memory, not just those in the stored text.
        EXPECT_EQ(user->HightScore("classic"), c.classic) << "the game shows the best it stored";
        EXPECT_EQ(stored.totalScore, 300) << "a total is not a best: ours stands";
    }
    Data::SetStorage(nullptr);
}

}  // namespace
