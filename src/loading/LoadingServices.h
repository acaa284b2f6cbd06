#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "data/storage/IKeyValueStorage.h"
#include "engine/RoutineHost.h"
#include "loading/BrixoVersion.h"
#include "loading/IAnalyticsService.h"
#include "loading/ICloudAppCore.h"
#include "loading/SystemInstaller.h"

namespace Fundamental {

// The start-up services: analytics, the cloud app core, remote
// configuration, CloudServicesSubSystem, DataBehaviour and ProcessUpdate.
class LoadingServices {
public:
    struct Settings {
        std::filesystem::path assetsPath;                   // holds DefaultMaster.json and DefaultUser.json
        std::filesystem::path dataFolder;                   // the player's folder: prefs.db, remote-config.json
        std::optional<std::filesystem::path> remoteConfig;  // --remote-config PATH
        std::string appVersion = BRIXO_VERSION;
        // Tests: a storage instead of prefs.db, a cloud core instead of the desktop one.
        std::shared_ptr<IKeyValueStorage> storage;
        std::unique_ptr<ICloudAppCore> appCore;
        // Where collection and user properties go; none: the program log.
        std::unique_ptr<IAnalyticsService> analytics;
    };

    // Points Data at the assets, the storage and the program's log, makes
    // the services (DataBehaviour loads the stored user records here) and
    // binds them: IAnalyticsService, ICloudAppCore, IRemoteConfigService,
    // CloudServicesSubSystem, DataBehaviour, ProcessUpdate.
    static void Install(SystemInstaller& installer, Settings settings);

    // Starts the cloud check, the loading routine and version processing.
    // Then step the frame loop; DataBehaviour::IsUserLoaded,
    // ProcessUpdate::IsFinished and DataBehaviour::IsLoaded follow.
    static void Start(Engine::Container& container, Engine::RoutineHost& host);
};

}  // namespace Fundamental
