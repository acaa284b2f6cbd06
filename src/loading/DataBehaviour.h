#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <vector>

#include "data/Data.h"
#include "data/storage/LastGoodCopy.h"
#include "engine/Routine.h"
#include "engine/RoutineGroup.h"
#include "engine/RoutineHost.h"
#include "loading/BaseBehaviour.h"
#include "loading/CloudServicesSubSystem.h"
#include "loading/IRemoteConfigService.h"

namespace Fundamental {

class MasterParser;

// Brings the data store into its working state at start-up: stored user
// records, the default master document, the default user document on the
// first run, then remote values once the cloud services are available.
// Set Data's storage and assets path before making one.
class DataBehaviour : public BaseBehaviour {
public:
    // Resets the store and loads the stored user records.
    DataBehaviour(CloudServicesSubSystem& cloud, IRemoteConfigService& remoteConfig);
    DataBehaviour(const DataBehaviour&) = delete;
    DataBehaviour& operator=(const DataBehaviour&) = delete;

    // Starts the loading routine on host; the routine runs up to its first
    // wait at once, so the user records are in place when this returns.
    void Start(Engine::RoutineHost& host);

    // Master defaults and user records are in place.
    bool IsUserLoaded() const { return _isUserLoaded; }
    // Remote values have been applied for the first time.
    bool IsLoaded() const { return _isLoaded; }
    // The first fetch of remote values has answered (either way): what is
    // in force now is what this run will use.
    bool IsFetchDone() const { return _isFetchDone; }

    // The records a last good copy of prefs.db must hold whole.
    static const std::vector<std::string>& KeptRecords();
    // When this start read every one of KeptRecords whole: a last good copy
    // of <folder>/prefs.db, on a thread of its own, if the last is a day old.
    void KeepLastGoodCopy(const std::filesystem::path& folder);

    // Snapshots of the store after each loading step, for inspection.
    DataMap user;
    DataMap master;

private:
    Engine::Routine Run();
    void LoadMasterDefaults();
    void ApplyUserDefaults();
    // A first run is one with no stored player record besides UserInit: an
    // unreadable UserInit alone must not make a known player new.
    bool IsFirstRun() const;
    void KeepStoredRecords();
    void SetUpRemote();
    void FetchRemote();
    void ApplyRemoteValues();
    void OnFetchComplete();
    // The document's text, or none after an error line.
    static std::optional<std::string> ReadDocument(const std::filesystem::path& path);
    // The parsed document, or none after an error line.
    static std::optional<MasterParser> ParseDocument(const std::filesystem::path& path);

    CloudServicesSubSystem& _cloud;
    IRemoteConfigService& _remoteConfig;
    std::unique_ptr<Engine::RoutineGroup> _routines;
    Data::UserLoad _stored;
    std::unique_ptr<LastGoodCopy> _copy;
    bool _isUserLoaded = false;
    bool _isLoaded = false;
    bool _isFetchDone = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Fundamental
