/*
 * Registers three console commands that act on the sound system and removes them on destruction.
 * The callbacks hold the Sounds by reference, so it must live as long as they are registered. The
 * ids handed back by Register are kept for that removal.
 */
#include "sound/SoundDebugCommands.h"

#include "data/Data.h"
#include "data/records/SoundRecords.h"
#include "sound/Sound.h"
#include "sound/SoundName.h"
#include "sound/Sounds.h"

namespace Fundamental::Sounds {

namespace {

// The track after the one playing, in list order, wrapping round.
void NextTrack(Sounds& sounds) {
    const auto config = Data::Get<Vantel::BGMConfig>();
    const Vantel::Sound& sound = sounds.Player();
    if (!config) return;
    const auto shown = config->GetDisplayItems();
    if (shown.empty()) return;
    // Stays 0 when the playing track is not in the list. With three tracks and the last one
    // playing, (2 + 1) % 3 gives 0 again.
    size_t next = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i]->id == sound.bgm()) next = (i + 1) % shown.size();
    sounds.PlayBGM(shown[next]->id);
}

}  // namespace

SoundDebugCommands::SoundDebugCommands(Libraries::DebugCommands& commands, Sounds& sounds) : _commands(commands) {
    _ids.push_back(commands.Register("sound.click", "Play the click effect", [&sounds] { sounds.TestSound(); }));
    _ids.push_back(commands.Register("sound.next", "Play the next music track", [&sounds] { NextTrack(sounds); }));
    _ids.push_back(commands.Register("sound.complete", "Play the game-complete piece",
                                     [&sounds] { sounds.PlayBGM(Vantel::SoundName::BGM_GAME_COMPLETE); }));
}

SoundDebugCommands::~SoundDebugCommands() {
    for (auto id : _ids) _commands.Unregister(id);
}

}  // namespace Fundamental::Sounds
