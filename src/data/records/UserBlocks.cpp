/*
 * Holds the player's scores and saved game, and checks stored data before the game relies on it.
 * AfterDecode folds repeated modes together, judges the saved game's stored rows, and only then
 * lets the snapshot rebuild its grids. BackupGame and CleanBackupGame save the whole record, while
 * score changes stay in memory until a save. KeepStoredBests merges the bests of another stored
 * text into this record. Access by mode goes through Record, which creates a missing entry.
 */
#include "data/records/UserBlocks.h"

#include <algorithm>
#include <utility>

#include "data/Data.h"
#include "data/json/JsonExtension.h"

namespace Blocks {

namespace {

constexpr int32_t MIN_BOARD_VALUE = -1;  // blocked cell
constexpr int32_t MAX_COLOUR = 9;
constexpr int SUDOKU_SIDE = 9;

// The grid rebuilt by AfterDecode takes its width from the first row and
// silently drops extra values of longer rows: demand a rectangle.
std::string GridProblem(const std::vector<std::vector<int32_t>>& rows, int32_t low, int maxSide) {
    // The front row may be read only once the list is known not to be empty. A grid that passes
    // has at least one cell, equal row lengths, no side above maxSide and values from `low` to 9.
    if (rows.empty() || rows.front().empty()) return "empty grid";
    if (rows.size() > static_cast<std::size_t>(maxSide) || rows.front().size() > static_cast<std::size_t>(maxSide))
        return "grid larger than " + std::to_string(maxSide);
    for (const auto& row : rows) {
        if (row.size() != rows.front().size()) return "rows of different lengths";
        for (int32_t value : row)
            if (value < low || value > MAX_COLOUR) return "cell value " + std::to_string(value) + " out of range";
    }
    return {};
}

}  // namespace

UserBlocks::ModeRecord& UserBlocks::Record(const std::string& modeId) {
    for (ModeRecord& record : Records)
        if (record.modeId == modeId) return record;
    Records.push_back(ModeRecord{modeId, 0, false});
    return Records.back();
}

// Even this read appends an entry with a best of 0 for an unknown mode, so Records can grow
// without a score being set.
int32_t UserBlocks::HightScore(const std::string& modeId) { return Record(modeId).hightScore; }

// The score replaces the old one without a comparison, so a lower value lowers the best.
void UserBlocks::SetHightScore(const std::string& modeId, int32_t score) { Record(modeId).hightScore = score; }

bool UserBlocks::BackupGame(BrixoGame::RawData backUpData) {
    backupGame = std::move(backUpData);
    // The new snapshot stays in memory even when the save fails and the answer is false.
    return Fundamental::Data::SaveRecord(*this);
}

bool UserBlocks::CleanBackupGame() {
    backupGame.reset();
    return Fundamental::Data::SaveRecord(*this);
}

void UserBlocks::BeforeEncode() {
    if (backupGame) backupGame->BeforeEncode();
}

void UserBlocks::AfterDecode() {
    std::vector<std::string> ignored;
    AfterDecode(ignored);
}

void UserBlocks::AfterDecode(std::vector<std::string>& problems) {
    // Merging comes first because the return below skips the rest when there is no saved game.
    MergeRepeatedModes(problems);
    if (!backupGame) return;
    // The stored rows are checked first: rebuilding the grids trusts them.
    std::string problem = SavedGameProblem(*backupGame);
    if (problem.empty()) {
        // The rebuild may still throw on rows that passed the checks; that too costs only the
        // saved game, not the record.
        try {
            backupGame->AfterDecode();
        } catch (const std::exception& ex) {
            problem = ex.what();
        }
    }
    if (problem.empty()) return;
    Fundamental::Data::Log().Error("Drop saved game - " + problem);
    problems.push_back("backupGame: " + problem + " (saved game dropped)");
    backupGame.reset();
}

void UserBlocks::MergeRepeatedModes(std::vector<std::string>& problems) {
    // Record() finds the first entry of a mode: a later one must not take a best with it.
    for (std::size_t i = 0; i < Records.size(); ++i) {
        // j advances only when nothing was erased, since an erase moves the next entry into place
        // j. Bests of 50, 80 and 70 for one mode end as 80 in the first entry, with two problem
        // lines.
        for (std::size_t j = i + 1; j < Records.size();) {
            if (Records[j].modeId != Records[i].modeId) {
                ++j;
                continue;
            }
            problems.push_back("Records: mode \"" + Records[i].modeId + "\" listed more than once, its best kept");
            Records[i].hightScore = std::max(Records[i].hightScore, Records[j].hightScore);
            Records.erase(Records.begin() + static_cast<std::ptrdiff_t>(j));
        }
    }
}

void UserBlocks::KeepStoredBests(const std::string& storedText) {
    Fundamental::Json::Value stored;
    std::vector<std::string> problems;  // named when the text was loaded
    try {
        // What can be read of a damaged text counts too.
        stored = Fundamental::JsonExtension::Salvage<UserBlocks>(storedText, problems);
    } catch (const Fundamental::Json::DecodeError&) {
        return;  // past the size limits: kept aside when it was loaded
    }
    if (!stored.is_object()) return;
    // A missing or unreadable stored value leaves the field as it is; otherwise the larger wins,
    // so 300 here and 450 stored gives 450.
    const auto best = [&stored](const char* name, int32_t& field) {
        const auto found = stored.find(name);
        if (found == stored.end()) return;
        try {
            field = std::max(field, Fundamental::Json::ReadInteger<int32_t>(*found, name));
        } catch (const Fundamental::Json::DecodeError&) {}
    };
    best("hightScoreClassic", hightScoreClassic);
    best("hightScoreQuickThing", hightScoreQuickThing);
    best("hightScoreTimeLimit", hightScoreTimeLimit);
    const auto records = stored.find("Records");
    if (records == stored.end() || !records->is_array()) return;
    for (const auto& entry : *records) {
        if (!entry.is_object()) continue;
        const auto mode = entry.find("modeId");
        const auto score = entry.find("hightScore");
        if (mode == entry.end() || !mode->is_string() || score == entry.end()) continue;
        try {
            // The score is read before Record is called, so an unreadable one throws without
            // adding an entry for its mode.
            const auto value = Fundamental::Json::ReadInteger<int32_t>(*score, "hightScore");
            ModeRecord& record = Record(mode->get<std::string>());
            record.hightScore = std::max(record.hightScore, value);
        } catch (const Fundamental::Json::DecodeError&) {}
    }
}

std::string UserBlocks::SavedGameProblem(const BrixoGame::RawData& game) {
    // The board may hold -1 for blocked cells; the pieces below must start at 0.
    if (auto problem = GridProblem(game.board.encodeValues, MIN_BOARD_VALUE, BrixoGame::TEN); !problem.empty())
        return "board: " + problem;
    // GridProblem has passed, so a front row exists and the others match its width. Comparing that
    // width with the row count is then enough to prove a square: ten rows of nine fail.
    const auto side = game.board.encodeValues.size();
    if (side != game.board.encodeValues.front().size() || (side != SUDOKU_SIDE && side != BrixoGame::TEN))
        return "board: not a 9 by 9 or 10 by 10 board";
    if (game.nextGeometrics.size() != BrixoGame::NUM_NEXT_BLOCK)
        return "expected " + std::to_string(BrixoGame::NUM_NEXT_BLOCK) + " pieces, found " +
               std::to_string(game.nextGeometrics.size());
    for (std::size_t i = 0; i < game.nextGeometrics.size(); ++i)
        if (auto problem = GridProblem(game.nextGeometrics[i].encodeValues, 0, BrixoGame::TEN); !problem.empty())
            return "piece " + std::to_string(i) + ": " + problem;
    // One bomb a cell at most: a record with more would cost every frame and
    // the teardown a view per bomb for nothing the rules allow.
    if (game.placeBooms.size() > side * side)
        return std::to_string(game.placeBooms.size()) + " bombs on a board of " + std::to_string(side * side) +
               " cells";
    std::vector<bool> taken(side * side, false);
    for (const auto& boom : game.placeBooms) {
        // Negative positions are ruled out before the casts, which would turn -1 into a huge
        // unsigned number.
        const bool inside = boom.posX >= 0 && boom.posY >= 0 && static_cast<std::size_t>(boom.posX) < side &&
                            static_cast<std::size_t>(boom.posY) < side;
        if (!inside || boom.remainTimes < 0)
            return "bomb at (" + std::to_string(boom.posX) + ", " + std::to_string(boom.posY) + ") with " +
                   std::to_string(boom.remainTimes) + " turns is not on the board";
        // The index runs row by row and stays within `taken` because the bomb is inside: with a
        // side of 9, posX 3 and posY 2 give 2 * 9 + 3 = 21.
        const std::size_t cell = static_cast<std::size_t>(boom.posY) * side + static_cast<std::size_t>(boom.posX);
        if (taken[cell]) return "two bombs on (" + std::to_string(boom.posX) + ", " + std::to_string(boom.posY) + ")";
        taken[cell] = true;
    }
    return {};
}

}  // namespace Blocks
