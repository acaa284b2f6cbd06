#include "view/score/ModeNameLabel.h"

#include "game/flow/BrixoGame.h"
#include "view/game/BrixoView.h"

namespace Blocks {

void ModeNameLabel::SetupGame(BrixoView& view) {
    BrixoListener::SetupGame(view);
    Engine::Text* text = _text.Get();
    const BrixoGame* game = Game();
    if (!text || !game) return;
    // The day's deal says so: practice on it counts for nothing, and the
    // attempt is the one on the daily board.
    if (const auto& daily = view.Argument.daily) return text->SetText(daily->practice ? PRACTICE : DAILY);
    const MasterMode& mode = game->masterMode;
    text->SetText(mode.Name.empty() ? mode.id : mode.Name);
}

}  // namespace Blocks
