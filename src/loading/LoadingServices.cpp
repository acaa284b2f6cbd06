/*
 * Builds the start-up services in dependency order and later sets them running. Install prepares
 * the static Data settings first, because DataBehaviour relies on them, then passes references to
 * earlier services into the constructors of later ones while the installer owns them all. Start
 * resolves services from the container, so Install must have run before it.
 */
#include "loading/LoadingServices.h"

#include "data/Data.h"
#include "data/storage/LastGoodCopy.h"
#include "loading/CloudServicesSubSystem.h"
#include "loading/DataBehaviour.h"
#include "loading/DesktopCloudAppCore.h"
#include "loading/DesktopRemoteConfig.h"
#include "loading/EngineLogger.h"
#include "loading/LogAnalyticsService.h"
#include "loading/ProcessUpdate.h"

namespace Fundamental {

void LoadingServices::Install(SystemInstaller& installer, Settings settings) {
    // Set before the storage is opened, which is handed Data::SharedLog.
    Data::SetLogger(std::make_shared<EngineLogger>());
    Data::SetAssetsPath(settings.assetsPath);
    // Taken before the move below, which empties settings.storage; the test near the end needs the
    // original answer.
    const bool onDisk = !settings.storage;
    if (!onDisk) {
        Data::SetStorage(std::move(settings.storage));
    } else {
        auto opened =
            LastGoodCopy::Open(settings.dataFolder, DataBehaviour::KeptRecords(), Data::ReadsWhole, Data::SharedLog());
        Data::SetStorage(std::move(opened.storage));
        Data::SetStorageNotice(opened.restored);
    }

    auto& analytics =
        settings.analytics
            ? installer.Add<IAnalyticsService>(std::move(settings.analytics), "AnalyticsService")
            : installer.Add<IAnalyticsService>(std::make_unique<LogAnalyticsService>(), "LogAnalyticsService");
    std::unique_ptr<ICloudAppCore> core =
        settings.appCore ? std::move(settings.appCore) : std::make_unique<DesktopCloudAppCore>();
    auto& appCore = installer.Add<ICloudAppCore>(std::move(core), "CloudAppCore");
    auto& remote = installer.Add<IRemoteConfigService>(
        std::make_unique<DesktopRemoteConfig>(settings.dataFolder, settings.remoteConfig), "DesktopRemoteConfig");
    auto& cloud = installer.Add<CloudServicesSubSystem>(
        std::make_unique<CloudServicesSubSystem>(appCore, analytics, settings.appVersion), "CloudServicesSubSystem");
    auto& data = installer.Add<DataBehaviour>(std::make_unique<DataBehaviour>(cloud, remote), "DataBehaviour");
    // A storage supplied by the caller gets no last good copy in the data folder.
    if (onDisk) data.KeepLastGoodCopy(settings.dataFolder);
    installer.Add<ProcessUpdate>(std::make_unique<ProcessUpdate>(data, settings.appVersion), "ProcessUpdate");
    // Binds only now, after every service has been constructed and added.
    installer.Install();
}

void LoadingServices::Start(Engine::Container& container, Engine::RoutineHost& host) {
    container.Resolve<CloudServicesSubSystem>().Start();
    // This order isn't what makes version steps wait for the user records: the ProcessUpdate
    // routine itself waits until IsUserLoaded is true.
    container.Resolve<DataBehaviour>().Start(host);
    container.Resolve<ProcessUpdate>().Start(host);
}

}  // namespace Fundamental
