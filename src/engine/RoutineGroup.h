#pragma once
#include <vector>

#include "engine/Routine.h"
#include "engine/RoutineHandle.h"
#include "engine/RoutineHost.h"

namespace Engine {

// The routines one object started: they are stopped when the object (which
// holds the group) goes away. The host must outlive the group.
class RoutineGroup {
public:
    explicit RoutineGroup(RoutineHost& host) : _host(host) {}
    RoutineGroup(const RoutineGroup&) = delete;
    RoutineGroup& operator=(const RoutineGroup&) = delete;
    ~RoutineGroup() { StopAll(); }

    RoutineHandle Start(Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll();
    int Count() const;

private:
    RoutineHost& _host;
    std::vector<RoutineHandle> _handles;
};

}  // namespace Engine
