/*
 * Plays effects by source name and passes music requests on to the player. The effects switch is
 * read from the record at each Play, so a change applies from the next effect on.
 */
#include "sound/Sounds.h"

#include "data/Data.h"
#include "data/records/SoundRecords.h"
#include "sound/Sound.h"

namespace Fundamental::Sounds {

void Sounds::Play(const std::string& name) {
    const auto user = Data::Get<UserSound>();
    if (!user || !user->enableSFX) return;
    if (Engine::AudioSource* source = GetSource(name)) source->Play();
}

void Sounds::PlayBGM(const std::string& bgmName) { _player.PlayBGM(bgmName); }

void Sounds::PlayDefaultBGM() { _player.PlayBGM(); }

Engine::AudioSource* Sounds::GetSource(const std::string& name) const {
    // The first match wins, so a source added later under a name already present is never
    // returned.
    for (Engine::AudioSource* source : _sources)
        if (source && source->Name() == name) return source;
    return nullptr;
}

void Sounds::AddSound(const std::vector<Engine::AudioSource*>& sources) {
    _sources.insert(_sources.end(), sources.begin(), sources.end());
}

}  // namespace Fundamental::Sounds
