/*
 * Labels the game's mode at set-up, using the id when the name is empty.
 */
#include "view/score/ModeNameLabel.h"

#include "game/flow/BrixoGame.h"

namespace Blocks {

void ModeNameLabel::SetupGame(BrixoView& view) {
    // Game() below reads the view stored here.
    BrixoListener::SetupGame(view);
    Engine::Text* text = _text.Get();
    const BrixoGame* game = Game();
    if (!text || !game) return;
    const MasterMode& mode = game->masterMode;
    text->SetText(mode.Name.empty() ? mode.id : mode.Name);
}

}  // namespace Blocks
