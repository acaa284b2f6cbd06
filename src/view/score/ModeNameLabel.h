#pragma once
#include "engine/ui/NodeRef.h"
#include "engine/ui/Text.h"
#include "view/listeners/BrixoListener.h"

namespace Blocks {

// Names the mode being played, so a player who came in through a saved
// game or --mode knows which rules hold. Its id stands in for a mode
// record without a name. The day's challenge shows as such instead.
class ModeNameLabel : public Fundamental::Game::Blocks::Listeners::BrixoListener {
public:
    static constexpr const char* DAILY = "Daily";
    static constexpr const char* PRACTICE = "Practice";

    explicit ModeNameLabel(Engine::Text& text) : _text(&text) {}

    void SetupGame(BrixoView& view) override;

private:
    Engine::NodeRef<Engine::Text> _text;
};

}  // namespace Blocks
