#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"

namespace Vantel {
class Sound;
}

namespace Fundamental::Sounds {

// The game's effects and the door to its music: plays an effect by the name
// of its source when effects are on, and forwards music requests to the
// music player it is given, which outlives it. Bound in the container.
class Sounds {
public:
    explicit Sounds(Vantel::Sound& player) : _player(player) {}
    Sounds(const Sounds&) = delete;
    Sounds& operator=(const Sounds&) = delete;

    static constexpr const char* SFX = "SFX";
    static constexpr const char* BGM = "BGM";
    static constexpr const char* CLICK = "Click";
    static constexpr const char* INSERT_BLOCK = "InsertBock";
    static constexpr const char* REJECT_INSERT = "RejectInsert";
    static constexpr const char* COLLECT_BLOCK = "CollectBlock";
    static constexpr const char* BGM_MAIN_MENU = "BGM_MainMenu";
    static constexpr const char* BGM_GAME_OVER = "BGM_GameOver";

    // The effect sources, each named as its effect; not owned.
    std::vector<Engine::AudioSource*> _sources;

    // The named effect from its start; nothing with effects off or no such source.
    void Play(const std::string& name);
    // A track by id ("game_complete" for the finish dialog).
    void PlayBGM(const std::string& bgmName);
    // The player's selected track (back from the finish dialog, say).
    void PlayDefaultBGM();
    Engine::AudioSource* GetSource(const std::string& name) const;

    // Designer commands: take every effect source listed, play the click.
    void AddSound(const std::vector<Engine::AudioSource*>& sources);
    void TestSound() { Play(CLICK); }

    // The music player behind the music requests.
    Vantel::Sound& Player() const { return _player; }

private:
    Vantel::Sound& _player;
};

}  // namespace Fundamental::Sounds
