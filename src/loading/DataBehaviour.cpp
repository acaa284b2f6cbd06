/*
 * Fills the static data store in layers: stored user records in the constructor, then the default
 * documents, then remote values. Start runs the routine that does the later layers and pauses
 * until the cloud services are available. The fetch answers on its own path, through
 * OnFetchComplete, which applies the remote values a second time. A document or remote record that
 * fails is logged and left out, and loading goes on with what the store already holds.
 */
#include "loading/DataBehaviour.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "data/log/LogExcerpt.h"
#include "engine/Log.h"
#include "engine/Wait.h"
#include "loading/MasterParser.h"
#include "loading/RemoteModeCheck.h"
#include "loading/TextFile.h"

namespace Fundamental {

DataBehaviour::DataBehaviour(CloudServicesSubSystem& cloud, IRemoteConfigService& remoteConfig)
    : _cloud(cloud), _remoteConfig(remoteConfig) {
    Data::Clear();
    Data::Init();
    // Kept for later: KeepLastGoodCopy and IsFirstRun ask what was found in storage at start-up,
    // not what the store holds by then.
    _stored = Data::LoadUser();
    user = Data::Users();
}

const std::vector<std::string>& DataBehaviour::KeptRecords() {
    static const std::vector<std::string> keys{"Blocks_UserBlocks", "Fundamental_Authen_UserAuthen"};
    return keys;
}

void DataBehaviour::KeepLastGoodCopy(const std::filesystem::path& folder) {
    for (const auto& key : KeptRecords()) {
        const auto has = [&key](const std::vector<std::string>& keys) {
            return std::find(keys.begin(), keys.end(), key) != keys.end();
        };
        // Each record must be both stored and readable. One that is missing or damaged ends the
        // call, so no copy is started from storage that has lost it; a first run stops here as
        // well.
        if (!has(_stored.stored) || has(_stored.unreadable)) return;
    }
    if (!Data::Storage().WhyNotSaved().empty()) return;  // nothing changes here this run
    // Held in a member because the copying outlasts this call.
    _copy = std::make_unique<LastGoodCopy>(folder);
    _copy->TakeIfDue();
}

void DataBehaviour::Start(Engine::RoutineHost& host) {
    _routines = std::make_unique<Engine::RoutineGroup>(host);
    _routines->Start(Run());
}

Engine::Routine DataBehaviour::Run() {
    LoadMasterDefaults();
    const auto init = Data::Get<UserInit>();
    if (!init || !init->isInited) {
        if (IsFirstRun()) ApplyUserDefaults();
        else KeepStoredRecords();
    }
    // Reached on each path above and before the first wait, so the player's data is ready even
    // when the cloud services never come. IsLoaded then stays false.
    _isUserLoaded = true;

    // Without the cloud services there are no remote values, ever.
    co_await Engine::Wait::Until([this] { return _cloud.Status() == DependencyStatus::Available; });

    SetUpRemote();
    // Only starts the fetch. The next step applies what the remote config can already give, so
    // IsLoaded does not depend on the fetch succeeding.
    FetchRemote();
    ApplyRemoteValues();
    _isLoaded = true;
}

std::optional<std::string> DataBehaviour::ReadDocument(const std::filesystem::path& path) {
    const std::string name = path.string();
    if (name.find("://") != std::string::npos) {
        Engine::Log::Error(fmt::format("Default document {0} could not be read - web paths are not supported", name));
        return std::nullopt;
    }
    std::string error;
    auto text = TextFile::Read(path, error);
    if (!text) {
        Engine::Log::Error(fmt::format("Default document {0} could not be read - {1}", name, error));
        return std::nullopt;
    }
    Engine::Log::Info(fmt::format("LoadDataLocal path{0} - content {1}", name, *text));
    return text;
}

std::optional<MasterParser> DataBehaviour::ParseDocument(const std::filesystem::path& path) {
    const auto text = ReadDocument(path);
    if (!text) return std::nullopt;
    // Parse reports malformed text by throwing. Caught here, it leaves callers one case to handle,
    // an empty result, whether the document was unreadable or malformed.
    try {
        return MasterParser::Parse(*text);
    } catch (const std::exception& ex) {
        Engine::Log::Error(
            fmt::format("Default document {0} is malformed, not applied - {1}", path.string(), LogExcerpt(ex.what())));
        return std::nullopt;
    }
}

void DataBehaviour::LoadMasterDefaults() {
    // Without the document the game still starts, on constructor defaults.
    if (const auto parser = ParseDocument(Data::PathDefaultMaster())) parser->LoadMasterData();
    master = Data::Masters();
}

void DataBehaviour::ApplyUserDefaults() {
    if (const auto parser = ParseDocument(Data::PathDefaultUser())) parser->InitUserData();
    // Marked even when the document failed: trying again on a later start
    // would overwrite the progress the player makes from now on.
    if (const auto init = Data::Get<UserInit>()) init->isInited = true;
    // A save that is being held back is not reported as a failure.
    if (!Data::SaveAll() && !Data::SaveHeldBack()) Engine::Log::Error("Saving the first-run user records failed");
    user = Data::Users();
}

// Goes by the keys found at construction: none, or UserInit alone, gives true; UserInit with
// Blocks_UserBlocks gives false.
bool DataBehaviour::IsFirstRun() const {
    for (const auto& key : _stored.stored)
        if (key != "UserInit") return false;
    return true;
}

void DataBehaviour::KeepStoredRecords() {
    // The count leaves out UserInit: the comparison adds 1 to what is subtracted when that key is
    // stored, so three keys including it are logged as 2.
    Engine::Log::Error(
        fmt::format("UserInit is not set but {0} player records are stored: keeping them, the "
                    "first-run defaults are not applied",
                    _stored.stored.size() -
                        (std::find(_stored.stored.begin(), _stored.stored.end(), "UserInit") != _stored.stored.end())));
    const auto init = Data::Get<UserInit>();
    if (!init) return;
    init->isInited = true;
    // Saves this one record; the others are not written here.
    Data::SaveRecord(*init);
    user = Data::Users();
}

void DataBehaviour::SetUpRemote() {
    IRemoteConfigService::Values defaults;
    // The keys come from the store, so a new master record gets its entry without a change here.
    for (const auto& [key, record] : Data::Masters()) defaults.emplace_back(key, "");
    _remoteConfig.SetDefaults(defaults);
    // The modes of the master document stand in for any remote one that
    // cannot be played; taken now, before remote values replace them.
    std::shared_ptr<const DataList<Blocks::MasterMode>> shipped;
    // A copy of the list, shared with the check below, which outlives this call. It stays null
    // when the store has no modes, and Filter is then given null.
    if (const auto modes = Data::Alls<Blocks::MasterMode>())
        shipped = std::make_shared<const DataList<Blocks::MasterMode>>(*modes);
    _remoteConfig.SetCheck([shipped](const std::string& key, const std::string& value) -> std::optional<std::string> {
        if (key != RemoteModeCheck::KEY) return value;
        return RemoteModeCheck::Filter(value, shipped.get());
    });
    Engine::Log::Info("RemoteConfig configured and ready!");
}

void DataBehaviour::FetchRemote() {
    Engine::Log::Info("Fetching data...");
    std::weak_ptr<bool> alive = _alive;
    _remoteConfig.Fetch(0, [this, alive] {
        if (!alive.expired()) OnFetchComplete();
    });
}

void DataBehaviour::ApplyRemoteValues() {
    for (const auto& [key, record] : Data::Masters()) {
        try {
            // The try is inside the loop, so a record that fails to load costs only itself and the
            // remaining keys are still applied.
            Data::Load(key, _remoteConfig.GetValue(key));
        } catch (const std::exception& ex) {
            Engine::Log::Error(fmt::format("Load remote data {0} failed, keeping the current record - {1}", key,
                                           LogExcerpt(ex.what())));
        }
    }
    master = Data::Masters();
}

void DataBehaviour::OnFetchComplete() {
    _isFetchDone = true;
    // A failed or pending fetch leaves the values of the start in force.
    if (_remoteConfig.LastFetchStatus() != FetchStatus::Success) return;
    // Has to come before ApplyRemoteValues, so that the values read there can be the fetched ones.
    // Master records may therefore still change after IsLoaded has turned true.
    _remoteConfig.Activate();
    ApplyRemoteValues();
}

}  // namespace Fundamental
