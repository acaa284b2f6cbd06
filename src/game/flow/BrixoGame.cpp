/*
 * Links the states of one game into a graph and does the scoring, clearing, logging and saving
 * they share. Initialized builds the states and enters the first; OnAccepted then logs drops and
 * revive answers, stamped with PlayTimeMs. The game's draws come from one seeded generator, so
 * seed and log describe the game while `verifiable` holds. RawData::Copy takes a snapshot and Fill
 * restores it into a game already set up, marking it unverifiable when seed, generator or log
 * cannot be read.
 */
#include "game/flow/BrixoGame.h"

#include <algorithm>

#include "game/board/BitBoard.h"
#include "game/board/BlockExtension.h"
#include "game/board/BoardGeometry.h"
#include "game/board/ListExtension.h"
#include "game/flow/BrixoCommands.h"
#include "game/flow/AddGeometricState.h"
#include "game/flow/BrixoStates.h"
#include "game/flow/NextStates.h"
#include "game/listeners/ScoreRule.h"

namespace Blocks {

using FixedNext = Fundamental::Game::NextState;

BrixoGame::BrixoGame() = default;
BrixoGame::~BrixoGame() = default;

void BrixoGame::Seed(uint64_t value) {
    seed = value;
    random.Reseed(value);
    _seeded = true;
}

// Rounds to the nearest millisecond, so 0.0126 s gives 13. The negated test turns NaN into 0 along
// with negative times, and the cap keeps the cast within 32 bits: from 4294967 s on the result is
// UINT32_MAX.
uint32_t BrixoGame::PlayTimeMs() const {
    const double seconds = playClock ? playClock() : playTime;
    if (!(seconds > 0)) return 0;
    return seconds >= 4294967.0 ? UINT32_MAX : static_cast<uint32_t>(seconds * 1000.0 + 0.5);
}

// A time-out leaves no entry in the log. The end-game hook leaves none either, but ends
// verifiability, since the moves cannot rebuild the board it fills.
void BrixoGame::OnAccepted(Fundamental::Game::ICommand& command) {
    const auto* typed = Fundamental::Game::TypedAs<BrixoCommand>(&command);
    if (!typed) return;
    std::visit(
        CommandVisitor{
            [&](const InsertCommand& insert) { moveLog.Place(insert.IndexBlock, insert.x, insert.y, PlayTimeMs()); },
            [&](const ReviveCommand& revive) { moveLog.Revive(revive.IsRevive, PlayTimeMs()); },
            [](const TimeOutCommand&) {},
            [&](const CheatEndGameCommand&) { verifiable = false; },
        },
        typed->value);
}

void BrixoGame::Initialized() {
    if (!_seeded) Seed(ListExtension::rng().Next64());
    start = std::make_unique<StartState>();
    setup = std::make_unique<SetupState>();
    addGeometric = std::make_unique<AddGeometricState>();
    playing = std::make_unique<PlayingState>();
    cleanUp = std::make_unique<CleanUpState>();
    revive = std::make_unique<ReviveState>();
    end = std::make_unique<EndState>();

    // The next-state objects take raw pointers to the states, so every state has to exist before
    // the first link is made.
    start->SetNextState(std::make_shared<FixedNext>(setup.get()));
    setup->SetNextState(std::make_shared<FixedNext>(addGeometric.get()));
    // A fallback deal may hold no piece that fits: rather than wait in
    // Playing with no move, end out of moves as a clean-up would.
    addGeometric->SetNextState(std::make_shared<CleanUpNextState>(playing.get(), addGeometric.get(), revive.get()));
    playing->SetNextState(std::make_shared<PlayingNextState>(end.get(), cleanUp.get()));
    cleanUp->SetNextState(std::make_shared<CleanUpNextState>(playing.get(), addGeometric.get(), revive.get()));
    revive->SetNextState(std::make_shared<CleanUpNextState>(playing.get(), addGeometric.get(), end.get()));

    // Before the listeners hear of the new game: the bomb counter reads it.
    boomModule = Boom::BoomModule{};
    boomModule.remainSpawn = masterMode.Bomb.numberSpawn;
    BaseGame::Initialized();
    BaseGame::NextState(start.get());
}

void BrixoGame::ScorePlacement(const IntGrid& piece) { AddScore(ScoreRule::PlacementPoints(piece)); }

void BrixoGame::ScoreCleanUp(const CleanUpResult& result) { AddScore(ScoreRule::ClearPoints(result)); }

void BrixoGame::AddScore(int64_t points) {
    if (!scoring) return;
    const int32_t previous = score;
    score = ScoreRule::Add(score, points);
    if (scoreChanged) scoreChanged(previous);
}

void BrixoGame::PredictCleanUp(const MasterMode& mode, const IntGrid& blocks, CleanUpResult& result) {
    // On bitboards where the board allows, else by scanning the grid: the
    // same answer either way.
    if (const BoardGeometry* g = BoardGeometry::Find(mode, blocks)) {
        // The caller's arrays may hold an earlier answer and the ring branch fills only quads, so
        // all four are emptied first.
        result.columns.clear();
        result.rows.clear();
        result.quads.clear();
        result.sudoku.clear();
        // Bit u of the mask stands for unit u: columns first, then rows, then regions. On a 9 by 9
        // board bits 0 to 8 are columns, 9 to 17 rows and 18 onwards regions.
        const uint32_t full = g->FullUnits(BitBoard::EmptyCells(blocks));
        std::size_t u = 0;
        auto take = [&](BoolArray& into, std::size_t count) {
            into.resize(count);
            for (std::size_t i = 0; i < count; ++i, ++u) into[i] = ((full >> u) & 1u) != 0;
        };
        if (g->quad) {
            take(result.quads, g->units.size());
            return;
        }
        take(result.columns, static_cast<std::size_t>(g->width));
        take(result.rows, static_cast<std::size_t>(g->height));
        if (g->sudoku) take(result.sudoku, g->units.size() - u);
        return;
    }
    result = CleanUpResult{};
    if (mode.Shape == Shape::QUAD) {
        result.quads = BlockExtension::PredictFullQuads(blocks);
        return;
    }
    result.columns = BlockExtension::PredictFullColumns(blocks);
    result.rows = BlockExtension::PredictFullRows(blocks);
    if (mode.sudoku) result.sudoku = BlockExtension::PredictFullSudoku(blocks);
}

CleanUpResult BrixoGame::PredictCleanUp(const MasterMode& mode, const IntGrid& blocks) {
    CleanUpResult result;
    PredictCleanUp(mode, blocks, result);
    return result;
}

// Works from the units found beforehand and does not look again, so a full row still goes after a
// full column has emptied the cell they share.
void BrixoGame::CleanUp(IntGrid& blocks, const CleanUpResult& result) {
    BlockExtension::CleanUpColumns(blocks, result.columns);
    BlockExtension::CleanUpRows(blocks, result.rows);
    BlockExtension::CleanUpSudoku(blocks, result.sudoku);
    BlockExtension::CleanUpQuads(blocks, result.quads);
}

// An unverifiable game is saved without seed and moves, which makes Fill restore it as
// unverifiable too; the generator state is stored either way so that play can continue.
void BrixoGame::RawData::Copy(const BrixoGame& src) {
    board.Copy(src.board);
    modeId = src.masterMode.id;
    score = src.score;
    remainSpawn = src.boomModule.remainSpawn;
    placeBooms = src.boomModule.placeBooms;
    nextGeometrics.resize(src.nextGeometrics.size());
    for (std::size_t i = 0; i < src.nextGeometrics.size(); ++i) nextGeometrics[i].Copy(src.nextGeometrics[i]);
    gameId = src.gameId;
    seed = src.verifiable ? HexOf(src.seed) : "";
    random = HexOf(src.random.State());
    moves = src.verifiable ? src.moveLog.Encode() : "";
    playTimeMs = src.PlayTimeMs();
}

void BrixoGame::RawData::Fill(BrixoGame& desc) const {
    desc.boomModule.remainSpawn = remainSpawn;
    // Bombs are appended, not replaced, so the game must not have any of its own yet.
    desc.boomModule.placeBooms.insert(desc.boomModule.placeBooms.end(), placeBooms.begin(), placeBooms.end());
    desc.board.Copy(board);
    desc.score = score;
    // Runs over the game's slots, so a snapshot with fewer of them throws std::out_of_range here.
    for (std::size_t i = 0; i < desc.nextGeometrics.size(); ++i) desc.nextGeometrics[i].Copy(nextGeometrics.at(i));
    desc.playTime = static_cast<double>(std::max<int64_t>(0, playTimeMs)) / 1000.0;
    // The game goes on with the same draws it would have made. A save that
    // cannot show how it was reached keeps playing, but unverified.
    if (const auto state = ParseHex(random)) desc.random = Random::FromState(*state);
    desc.gameId = gameId;
    desc.moveLog = {};
    const auto savedSeed = ParseHex(seed);
    desc.verifiable = savedSeed.has_value() && ParseHex(random).has_value();
    if (desc.verifiable) {
        // The log is decoded before the seed is taken over: if decoding throws, the log stays
        // empty and the game keeps its own seed.
        try {
            desc.moveLog = MoveLog::Decode(moves);
            desc.seed = *savedSeed;
        } catch (const std::invalid_argument&) {
            desc.verifiable = false;
        }
    }
    if (!desc.verifiable) desc.gameId.clear();
}

// Adjusts only the region flag and the shape. A 10 by 10 ring snapshot under a mode that now has
// regions comes back with sudoku off and Shape QUAD; a missing grid or unequal sides return the
// mode untouched.
MasterMode BrixoGame::RawData::OnItsBoard(const MasterMode& mode) const {
    MasterMode played = mode;
    if (!board.values) return played;
    const int side = board.Width();
    if (board.Height() != side) return played;
    if (side == SUDOKU_SIDE && board.shape == Shape::FULL) {
        played.sudoku = true;
        played.Shape = Shape::FULL;
    } else if (side == TEN) {
        played.sudoku = false;
        played.Shape = board.shape;
    }
    return played;
}

std::string BrixoGame::RawData::BoardName(const MasterMode& mode) {
    if (mode.sudoku) return "9 by 9 with regions";
    return mode.Shape == Shape::QUAD ? "10 by 10 ring" : "10 by 10";
}

std::string BrixoGame::RawData::HexOf(uint64_t value) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the last digit backwards, four bits at a time, leaving leading zeros in place:
    // 255 gives fourteen zeros and then ff.
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = DIGITS[value & 15];
    return text;
}

// Accepts only what HexOf writes: another length, an upper-case digit or a stray character gives
// nullopt, not a partial value. Sixteen digits fill the 64 bits exactly.
std::optional<uint64_t> BrixoGame::RawData::ParseHex(const std::string& text) {
    if (text.size() != 16) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else return std::nullopt;
        value = (value << 4) | static_cast<uint64_t>(digit);
    }
    return value;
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
