#pragma once
#include "view/listeners/BrixoListener.h"

namespace Fundamental::Sounds {
class Sounds;
}

namespace Fundamental::Game::Blocks::Listeners {

// The sound cues of play: every placement sounds once, at its clean-up
// (a clear or a plain placement), and a drop that does not fit sounds too.
class SoundInGame : public BrixoListener {
public:
    explicit SoundInGame(Fundamental::Sounds::Sounds& sounds) : _sounds(sounds) {}

    void OnCleanUp(const ::Blocks::CleanUpResult& result) override;
    void OnRejectInsertCommand(::Blocks::BrixoView& view) override;

private:
    Fundamental::Sounds::Sounds& _sounds;
};

}  // namespace Fundamental::Game::Blocks::Listeners
