#include "game/flow/BrixoGame.h"

#include "game/board/BlockExtension.h"
#include "game/flow/AddGeometricState.h"
#include "game/flow/BrixoStates.h"
#include "game/flow/NextStates.h"

namespace Blocks {

using FixedNext = Fundamental::Game::NextState;

BrixoGame::BrixoGame() = default;
BrixoGame::~BrixoGame() = default;

void BrixoGame::Initialized() {
    start = std::make_unique<StartState>();
    setup = std::make_unique<SetupState>();
    addGeometric = std::make_unique<AddGeometricState>();
    playing = std::make_unique<PlayingState>();
    cleanUp = std::make_unique<CleanUpState>();
    revive = std::make_unique<ReviveState>();
    end = std::make_unique<EndState>();

    start->SetNextState(std::make_shared<FixedNext>(setup.get()));
    setup->SetNextState(std::make_shared<FixedNext>(addGeometric.get()));
    // A fallback deal may hold no piece that fits: rather than wait in
    // Playing with no move, end out of moves as a clean-up would.
    addGeometric->SetNextState(std::make_shared<CleanUpNextState>(playing.get(), addGeometric.get(), revive.get()));
    playing->SetNextState(std::make_shared<PlayingNextState>(end.get(), cleanUp.get()));
    cleanUp->SetNextState(std::make_shared<CleanUpNextState>(playing.get(), addGeometric.get(), revive.get()));
    revive->SetNextState(std::make_shared<CleanUpNextState>(playing.get(), addGeometric.get(), end.get()));

    BaseGame::Initialized();
    boomModule = Boom::BoomModule{};
    boomModule.remainSpawn = masterMode.Bomb.numberSpawn;
    BaseGame::NextState(start.get());
}

CleanUpResult BrixoGame::PredictCleanUp(const MasterMode& mode, const IntGrid& blocks) {
    CleanUpResult result;
    if (mode.Shape == Shape::QUAD) {
        result.quads = BlockExtension::PredictFullQuads(blocks);
        return result;
    }
    result.columns = BlockExtension::PredictFullColumns(blocks);
    result.rows = BlockExtension::PredictFullRows(blocks);
    if (mode.sudoku) result.sudoku = BlockExtension::PredictFullSudoku(blocks);
    return result;
}

void BrixoGame::CleanUp(IntGrid& blocks, const CleanUpResult& result) {
    BlockExtension::CleanUpColumns(blocks, result.columns);
    BlockExtension::CleanUpRows(blocks, result.rows);
    BlockExtension::CleanUpSudoku(blocks, result.sudoku);
    BlockExtension::CleanUpQuads(blocks, result.quads);
}

void BrixoGame::RawData::Copy(const BrixoGame& src) {
    board.Copy(src.board);
    modeId = src.masterMode.id;
    score = src.score;
    remainSpawn = src.boomModule.remainSpawn;
    placeBooms = src.boomModule.placeBooms;
    nextGeometrics.resize(src.nextGeometrics.size());
    for (std::size_t i = 0; i < src.nextGeometrics.size(); ++i) nextGeometrics[i].Copy(src.nextGeometrics[i]);
}

void BrixoGame::RawData::Fill(BrixoGame& desc) const {
    desc.boomModule.remainSpawn = remainSpawn;
    desc.boomModule.placeBooms.insert(desc.boomModule.placeBooms.end(), placeBooms.begin(), placeBooms.end());
    desc.board.Copy(board);
    desc.score = score;
    for (std::size_t i = 0; i < desc.nextGeometrics.size(); ++i) desc.nextGeometrics[i].Copy(nextGeometrics.at(i));
}

void BrixoGame::RawData::BeforeEncode() {
    board.BeforeEncode();
    for (NextGeometric& slot : nextGeometrics) slot.BeforeEncode();
}

void BrixoGame::RawData::AfterDecode() {
    board.AfterDecode();
    for (NextGeometric& slot : nextGeometrics) slot.AfterDecode();
}

}  // namespace Blocks
