#include "sound/Sound.h"

#include <functional>
#include <set>

#include "data/Data.h"
#include "data/records/SoundRecords.h"
#include "engine/Log.h"
#include "engine/Wait.h"
#include "runtime/requests/AssetBundleRequest.h"
#include "runtime/requests/StoredDownload.h"

namespace Vantel {

using Fundamental::Data;
using Fundamental::Sounds::UserSound;

namespace {

// May be null, so callers check it.
std::shared_ptr<UserSound> User() { return Data::Get<UserSound>(); }

// Each track's clip keeps its own name, so switching back costs no decoding.
std::string ClipName(const std::string& bgm) { return "BGM/" + bgm; }

}  // namespace

Sound::Sound(Engine::AudioDevice& device, std::function<bool()> isUserLoaded, Engine::RoutineHost& host)
    : bgmSource(device.Music()),
      sfxSource(device.Effect("SFX")),
      _device(device),
      _isUserLoaded(std::move(isUserLoaded)),
      _routines(std::make_unique<Engine::RoutineGroup>(host)) {
    bgmSource.SetLoop(true);
    bgmSource.SetVolume(MUSIC_VOLUME);
    // Both stay off until the player's switches are known.
    bgmSource.SetEnabled(false);
    sfxSource.SetEnabled(false);
}

Sound::~Sound() {
    _routines.reset();
    bgmSource.Stop();
}

void Sound::Start() { _routines->Start(StartUp()); }

Engine::Routine Sound::StartUp() {
    // With no loader function given, the records count as loaded.
    std::function<bool()> loaded = [this] { return !_isUserLoaded || _isUserLoaded(); };
    co_await Engine::Wait::Until(loaded);
    // Without a record both sources stay off, and PlayBGM only remembers the track.
    if (const auto user = User()) {
        sfxSource.SetEnabled(user->enableSFX);
        bgmSource.SetEnabled(user->enableBGM);
    }
    PlayBGM();
}

void Sound::PlayBGM() {
    const auto config = Data::Get<BGMConfig>();
    const BGMConfig::Item* item = config ? config->GetBGM() : nullptr;
    if (!item) {
        Engine::Log::Error("No music track is configured");
        return;
    }
    PlayBGM(item->id);
}

void Sound::PlayBGM(const std::string& bgm) {
    // The last ask wins: a track still loading for an earlier one is not
    // started when it arrives (the finish piece after its dialog closed).
    _wanted = bgm;
    if (bgm == _bgm) return;
    const auto user = User();
    if (user && user->enableBGM) {
        // A second ask while that track still loads would only restart it.
        if (!_loading.contains(bgm)) _routines->Start(RoutinePlayBGM(bgm));
    } else {
        _bgm = bgm;
    }
}

void Sound::SetActiveBGM(bool enable) {
    // The source is switched before ResumeBGM, which tests it: switching on starts the remembered
    // track, switching off starts nothing.
    bgmSource.SetEnabled(enable);
    ResumeBGM();
}

void Sound::SetActiveSFX(bool enable) { sfxSource.SetEnabled(enable); }

void Sound::ResumeBGM() {
    if (!bgmSource.Enabled()) return;
    // The track last asked for starts when it arrives, now that music is on.
    if (_loading.contains(_wanted)) return;
    if (_bgm.empty()) return;
    _wanted = _bgm;
    _routines->Start(RoutinePlayBGM(_bgm));
}

void Sound::PlaySFX(const std::string& name) {
    const auto config = Data::Get<SFXConfig>();
    // A name missing from the configuration is ignored without a log entry.
    if (const SFXConfig::Item* item = config ? config->Find(name) : nullptr) sfxSource.PlayOnce(item->clip);
}

Engine::Routine Sound::RoutinePlayBGM(std::string bgm) {
    _loading.insert(bgm);
    struct Done {
        std::set<std::string>& loading;
        std::string bgm;
        ~Done() { loading.erase(bgm); }
    } done{_loading, bgm};
    const auto config = Data::Get<BGMConfig>();
    const BGMConfig::Item* item = config ? config->Find(bgm) : nullptr;
    if (!item) {
        Engine::Log::Error("No music track " + bgm);
        co_return;
    }
    const std::string uri = item->uri;
    const std::string clip = ClipName(bgm);
    // A stored bundle whose track does not decode is fetched again, once.
    for (int attempt = 0;; ++attempt) {
        auto request = Libraries::AssetBundleRequest::Request(uri);
        co_await request->WaitFinish();
        const auto bundle = request->assetBundle();
        if (!bundle) co_return;  // the request logged why
        if (_device.HasClip(clip)) break;
        std::string why;
        if (bundle->GetAllAssetNames().empty()) {
            why = "holds nothing";
        } else {
            // Loaded in the next frame, as an engine loads a bundle's asset.
            co_await Engine::Wait::Frame();
            const auto bytes = bundle->LoadAsset(bundle->GetAllAssetNames().front());
            if (bytes && _device.LoadClip(clip, *bytes)) break;
            why = "holds no playable track";
        }
        Engine::Log::Error("Music bundle " + uri + " " + why);
        const bool again = Libraries::StoredDownload::Drop(uri, "its track does not play");
        if (attempt > 0 || !again) co_return;
        Libraries::AssetBundleRequest::Forget(uri);
    }
    if (bgm != _wanted) co_return;  // asked for something else meanwhile
    bgmSource.SetClip(clip);
    // A silent machine still keeps track of what would be playing, and a
    // track that arrives after music went off is the one to come back.
    if (!bgmSource.Enabled() || bgmSource.Play() || _device.IsSilent()) _bgm = bgm;
}

}  // namespace Vantel
