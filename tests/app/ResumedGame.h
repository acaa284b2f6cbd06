#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AppRun.h"
#include "Stepping.h"
#include "app/AppRoot.h"
#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "runtime/RunnerBridge.h"

namespace BrixoTest {

// One offered piece: a rows by cols block of one cell value.
struct OfferedPiece {
    int rows, cols, value;
};

// Leaves a saved classic game in the folder, as a first start that was left
// mid-game would: an empty 10 by 10 board but for one taken cell, and the
// three pieces offered. The next start with mode "classic" resumes it.
inline void StoreClassicGame(const std::filesystem::path& folder, int takenX, int takenY,
                             const std::vector<OfferedPiece>& pieces) {
    {
        AppRun first(folder);
        StepFrames(first.loop, 30, 1 / 60.f);
        Blocks::BrixoGame::RawData saved;
        saved.modeId = "classic";
        auto board = std::make_shared<Blocks::IntGrid>(10, 10, 0);
        board->Set(takenX, takenY, 3);
        saved.board.values = board;
        for (const OfferedPiece& offered : pieces) {
            Blocks::NextGeometric piece;
            piece.values = std::make_shared<Blocks::IntGrid>(offered.rows, offered.cols, offered.value);
            saved.nextGeometrics.push_back(piece);
        }
        Fundamental::Data::Get<Blocks::UserBlocks>()->BackupGame(saved);
        // Stored; let go before the app goes, so nothing it does on the way out lands over it.
        Fundamental::Data::SetStorage(nullptr);
    }
}

}  // namespace BrixoTest
