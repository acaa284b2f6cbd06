#pragma once
#include "game/board/CleanUpResult.h"
#include "game/flow/BrixoCommands.h"

namespace Blocks {
// The game view; listeners only hold it by reference. They hear play
// through the views, so they live with them.
class BrixoView;
}  // namespace Blocks

namespace Fundamental::Game::Blocks::Listeners {

// The coarse audience of play: set-up, placements, rejected drops,
// clean-up results, the score and the end.
class IBrixoListener {
public:
    virtual ~IBrixoListener() = default;
    virtual void OnCleanUp(const ::Blocks::CleanUpResult& result) = 0;
    virtual void InsertCommand(const ::Blocks::InsertCommand& command) = 0;
    virtual void SetupGame(::Blocks::BrixoView& view) = 0;
    virtual void EndGame(::Blocks::BrixoView& view) = 0;
    virtual void OnRejectInsertCommand(::Blocks::BrixoView& view) = 0;
    // The game scored: `score` is its score now, `previous` before.
    virtual void OnScoreChanged(int32_t previous, int32_t score) = 0;
};

}  // namespace Fundamental::Game::Blocks::Listeners
