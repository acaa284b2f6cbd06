#include "loading/ProcessUpdate.h"

#include <exception>

#include <fmt/format.h>

#include "data/Data.h"
#include "engine/Log.h"
#include "engine/Wait.h"

namespace Fundamental {

ProcessUpdate::ProcessUpdate(DataBehaviour& data, std::string appVersion)
    : _data(data), _appVersion(std::move(appVersion)) {}

void ProcessUpdate::Start(Engine::RoutineHost& host) {
    _routines = std::make_unique<Engine::RoutineGroup>(host);
    _routines->Start(Run());
}

Engine::Routine ProcessUpdate::Run() {
    _isFinished = false;
    co_await Engine::Wait::Until([this] { return _data.IsUserLoaded(); });
    Process();
    _isFinished = true;
}

void ProcessUpdate::Process() {
    const auto record = Data::Get<UserProcessUpdateApp>();
    if (!record) {
        Engine::Log::Error("Version processing skipped - UserProcessUpdateApp is not registered");
        return;
    }
    if (record->lastVersion.empty()) record->lastVersion = _appVersion;
    for (const auto& step : baseProcessByVersions) {
        if (!step || record->IsAlreadyUpdate(step->version)) continue;
        record->UpdateVersion(step->version);
        // The version first seen on this device needs no update to itself.
        if (step->version == record->lastVersion) continue;
        try {
            step->UpdateVersion();
        } catch (const std::exception& ex) {
            // Recorded all the same: a step that fails every time must not
            // fail again on every start. The boot must not wait forever.
            Engine::Log::Error(fmt::format("Version step {0} failed - {1}", step->version, ex.what()));
        } catch (...) {
            Engine::Log::Error(fmt::format("Version step {0} failed - unknown error", step->version));
        }
    }
    Data::SaveRecord<UserProcessUpdateApp>();
}

}  // namespace Fundamental
