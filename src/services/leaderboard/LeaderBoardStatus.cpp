/*
 * Decides the leaderboard's status text and the player's pinned row from two snapshots: the
 * service's answers and the scores stored locally. LocalOf gathers the local one; Of tests the
 * cases in order and the first match wins.
 */
#include "services/leaderboard/LeaderBoardStatus.h"

#include "data/Data.h"
#include "data/records/UserAuthen.h"
#include "data/records/UserBlocks.h"

namespace Fundamental {

namespace {

RankingModel LocalRow(const LeaderBoardStatus::Local& local, bool notSent) {
    const std::string name = local.name.empty() ? "You" : local.name;
    RankingModel row;
    row.userName = notSent ? name + " (" + LeaderBoardStatus::NOT_SENT + ")" : name;
    // With a best of 900, a pending 1200 shows as 1200, while a pending 700 leaves 900.
    row.score = notSent && local.pendingBest && *local.pendingBest > local.best ? *local.pendingBest : local.best;
    row.rank = -1;  // no place on the board yet
    return row;
}

}  // namespace

LeaderBoardStatus::Shown LeaderBoardStatus::Of(const Board& board, const Local& local) {
    if (board.loading) return {"", board.verified};
    // Tested before the error text, so an unreachable service gets its own message and the local
    // row.
    if (board.away) {
        if (!local.finishedAGame) return {AWAY, std::nullopt};
        return {AWAY, LocalRow(local, true)};
    }
    if (!board.error.empty()) return {board.error, board.verified};
    if (board.verified) return {"", board.verified};
    // Reachable, and the player is not on this board.
    if (local.pendingBest) return {SENDING, LocalRow(local, true)};
    if (board.unverified) return {UNVERIFIED, board.unverified};
    if (local.finishedAGame) return {UNVERIFIED, LocalRow(local, false)};
    return {board.empty ? NO_SCORES : "", std::nullopt};
}

LeaderBoardStatus::Local LeaderBoardStatus::LocalOf(const std::string& mode, std::optional<int32_t> pendingBest) {
    Local local;
    local.pendingBest = pendingBest;
    if (const auto account = Data::Get<Authen::UserAuthen>()) local.name = account->name;
    if (const auto user = Data::Get<Blocks::UserBlocks>()) {
        for (const auto& record : user->Records) {
            // One score above zero in any mode is enough, not just in the mode asked for.
            local.finishedAGame |= record.hightScore > 0;
            if (record.modeId == mode) local.best = record.hightScore;
        }
        local.finishedAGame |= user->totalScore > 0;
        if (mode == "total") local.best = user->totalScore;
    }
    // A game still waiting counts as finished, even with a score of 0.
    local.finishedAGame |= pendingBest.has_value();
    return local;
}

}  // namespace Fundamental
