/*
 * Wires up the sound system in a fixed order: content paths, request services, player, effects,
 * then install and start. The player is created before Sounds, which keeps a reference to it. Both
 * readiness checks capture the data loader by reference and ask it again at each call, so it must
 * outlive them.
 */
#include "sound/SoundServices.h"

#include "loading/DataBehaviour.h"
#include "runtime/http/HttpDownloads.h"
#include "runtime/requests/Asset.h"
#include "runtime/requests/CachingBridge.h"
#include "sound/Sound.h"
#include "sound/Sounds.h"

namespace Fundamental::Sounds {

void SoundServices::Install(SystemInstaller& installer, Engine::AudioDevice& device, Engine::RoutineHost& host,
                            const Settings& settings) {
    Libraries::Asset::SetAssetsPath(settings.assetsPath);
    Libraries::Asset::SetDataPath(settings.dataFolder);
    installer.Add<Libraries::CachingBridge>(std::make_unique<Libraries::CachingBridge>(), "CachingBridge");
    installer.Add<Libraries::HttpDownloads>(std::make_unique<Libraries::HttpDownloads>(), "HttpDownloads");
    auto& data = installer.Container().Resolve<DataBehaviour>();
    Libraries::Asset::SetRemoteReady([&data] { return data.IsLoaded() && data.IsFetchDone(); });
    auto& sound = installer.Add<Vantel::Sound>(std::make_unique<Vantel::Sound>(
                                                   device, [&data] { return data.IsUserLoaded(); }, host),
                                               "Sound");
    auto& sounds = installer.Add<Sounds>(std::make_unique<Sounds>(sound), "Sounds");
    // Sounds::GetSource finds a source by its own name, so the names listed here are the ones Play
    // can reach.
    for (const char* name : {Sounds::CLICK, Sounds::INSERT_BLOCK, Sounds::REJECT_INSERT, Sounds::COLLECT_BLOCK}) {
        Engine::AudioSource& source = device.Effect(name);
        source.SetClip(name);
        sounds._sources.push_back(&source);
    }
    installer.Install();
    sound.Start();
}

}  // namespace Fundamental::Sounds
