/*
 * Maps two play events to sound cues and keeps no state between them. A clean-up plays one cue,
 * chosen by whether it collected blocks.
 */
#include "view/listeners/SoundInGame.h"

#include "game/board/CleanUpResult.h"
#include "sound/Sounds.h"

namespace Fundamental::Game::Blocks::Listeners {

using Fundamental::Sounds::Sounds;

void SoundInGame::OnCleanUp(const ::Blocks::CleanUpResult& result) {
    _sounds.Play(result.HasCollectBlock() ? Sounds::COLLECT_BLOCK : Sounds::INSERT_BLOCK);
}

void SoundInGame::OnRejectInsertCommand(::Blocks::BrixoView&) { _sounds.Play(Sounds::REJECT_INSERT); }

}  // namespace Fundamental::Game::Blocks::Listeners
