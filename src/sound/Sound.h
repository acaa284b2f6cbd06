#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/RoutineGroup.h"
#include "engine/RoutineHost.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"

namespace Vantel {

// The music player: loads tracks (asset bundles named by BGMConfig, found
// packaged, downloaded or on the content server), plays the one asked for
// on the looping music source and applies the music and effects switches.
// One exists for the whole run; whatever plays through it is handed it and
// lives shorter.
class Sound {
public:
    static constexpr float MUSIC_VOLUME = 0.55f;

    // `isUserLoaded`: the data loader's IsUserLoaded, tested once per frame.
    Sound(Engine::AudioDevice& device, std::function<bool()> isUserLoaded, Engine::RoutineHost& host);
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    ~Sound();

    // Once the player's records are in: the switches, then their track.
    void Start();

    // The player's track, or the first one.
    void PlayBGM();
    // Nothing when `bgm` is already the track; with music off, only
    // remembers it for when music comes on. The last ask wins: an earlier
    // track still loading does not start when it arrives.
    void PlayBGM(const std::string& bgm);
    void SetActiveBGM(bool enable);
    void SetActiveSFX(bool enable);
    // Restarts the remembered track from its start, if music is on.
    void ResumeBGM();
    void PlaySFX(const std::string& name);

    // The track playing (or to be played once music is on); "" for none.
    const std::string& bgm() const { return _bgm; }
    // A track is being fetched or decoded.
    bool Loading() const { return !_loading.empty(); }
    Engine::AudioSource& bgmSource;
    Engine::AudioSource& sfxSource;

private:
    Engine::Routine StartUp();
    Engine::Routine RoutinePlayBGM(std::string bgm);

    Engine::AudioDevice& _device;
    std::function<bool()> _isUserLoaded;
    std::string _bgm;
    std::string _wanted;                              // the track last asked for: only it may start
    std::set<std::string> _loading;                   // tracks whose routine runs now
    std::unique_ptr<Engine::RoutineGroup> _routines;  // last: stopped first
};

}  // namespace Vantel
