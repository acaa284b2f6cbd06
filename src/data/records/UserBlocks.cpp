#include "data/records/UserBlocks.h"

#include <utility>

#include "data/Data.h"

namespace Blocks {

namespace {

constexpr int32_t MIN_BOARD_VALUE = -1;  // blocked cell
constexpr int32_t MAX_COLOUR = 9;
constexpr int SUDOKU_SIDE = 9;

// The grid rebuilt by AfterDecode takes its width from the first row and
// silently drops extra values of longer rows: demand a rectangle.
std::string GridProblem(const std::vector<std::vector<int32_t>>& rows, int32_t low, int maxSide) {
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

int32_t UserBlocks::HightScore(const std::string& modeId) { return Record(modeId).hightScore; }

void UserBlocks::SetHightScore(const std::string& modeId, int32_t score) { Record(modeId).hightScore = score; }

bool UserBlocks::BackupGame(BrixoGame::RawData backUpData) {
    backupGame = std::move(backUpData);
    return Fundamental::Data::Save(*this);
}

bool UserBlocks::CleanBackupGame() {
    backupGame.reset();
    return Fundamental::Data::Save(*this);
}

void UserBlocks::BeforeEncode() {
    if (backupGame) backupGame->BeforeEncode();
}

void UserBlocks::AfterDecode() {
    if (!backupGame) return;
    // The stored rows are checked first: rebuilding the grids trusts them.
    std::string problem = SavedGameProblem(*backupGame);
    if (problem.empty()) {
        try {
            backupGame->AfterDecode();
        } catch (const std::exception& ex) {
            problem = ex.what();
        }
    }
    if (problem.empty()) return;
    Fundamental::Data::Log().Error("Drop saved game - " + problem);
    backupGame.reset();
}

std::string UserBlocks::SavedGameProblem(const BrixoGame::RawData& game) {
    if (auto problem = GridProblem(game.board.encodeValues, MIN_BOARD_VALUE, BrixoGame::TEN); !problem.empty())
        return "board: " + problem;
    const auto side = game.board.encodeValues.size();
    if (side != game.board.encodeValues.front().size() || (side != SUDOKU_SIDE && side != BrixoGame::TEN))
        return "board: not a 9 by 9 or 10 by 10 board";
    if (game.nextGeometrics.size() != BrixoGame::NUM_NEXT_BLOCK)
        return "expected " + std::to_string(BrixoGame::NUM_NEXT_BLOCK) + " pieces, found " +
               std::to_string(game.nextGeometrics.size());
    for (std::size_t i = 0; i < game.nextGeometrics.size(); ++i)
        if (auto problem = GridProblem(game.nextGeometrics[i].encodeValues, 0, BrixoGame::TEN); !problem.empty())
            return "piece " + std::to_string(i) + ": " + problem;
    for (const auto& boom : game.placeBooms) {
        const bool inside = boom.posX >= 0 && boom.posY >= 0 && static_cast<std::size_t>(boom.posX) < side &&
                            static_cast<std::size_t>(boom.posY) < side;
        if (!inside || boom.remainTimes < 0)
            return "bomb at (" + std::to_string(boom.posX) + ", " + std::to_string(boom.posY) + ") with " +
                   std::to_string(boom.remainTimes) + " turns is not on the board";
    }
    return {};
}

}  // namespace Blocks
