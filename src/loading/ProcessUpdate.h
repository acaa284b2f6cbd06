#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/RoutineGroup.h"
#include "engine/RoutineHost.h"
#include "loading/BaseProcessByVersion.h"
#include "loading/BaseSubSystem.h"
#include "loading/BrixoVersion.h"
#include "loading/DataBehaviour.h"

namespace Fundamental {

// Runs the one-time steps of application versions once the user records are
// loaded, and remembers in UserProcessUpdateApp which ones were handled.
// The boot waits for IsFinished.
class ProcessUpdate : public BaseSubSystem {
public:
    explicit ProcessUpdate(DataBehaviour& data, std::string appVersion = BRIXO_VERSION);
    ProcessUpdate(const ProcessUpdate&) = delete;
    ProcessUpdate& operator=(const ProcessUpdate&) = delete;

    // Waits for the user records, then runs Process once.
    void Start(Engine::RoutineHost& host);

    // Handles every step not yet recorded, in list order, then saves the
    // record. A step that throws is logged and counts as handled; the
    // others still run.
    void Process();

    bool IsFinished() const { return _isFinished; }

    // The steps, in the order they are handled.
    std::vector<std::unique_ptr<BaseProcessByVersion>> baseProcessByVersions;

private:
    Engine::Routine Run();

    DataBehaviour& _data;
    std::string _appVersion;
    std::unique_ptr<Engine::RoutineGroup> _routines;
    bool _isFinished = false;
};

}  // namespace Fundamental
