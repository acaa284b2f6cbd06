/*
 * Remembers the handles of the routines started through one group and passes each start and stop
 * on to the shared host, so that the group stops its own routines and leaves others alone.
 */
#include "engine/RoutineGroup.h"

#include <algorithm>

namespace Engine {

RoutineHandle RoutineGroup::Start(Routine routine) {
    std::erase_if(_handles, [this](RoutineHandle h) { return !_host.IsRunning(h); });
    const RoutineHandle handle = _host.Start(std::move(routine));
    // A routine that ended before its first wait is no longer running here, so its handle is not
    // kept.
    if (_host.IsRunning(handle)) _handles.push_back(handle);
    return handle;
}

void RoutineGroup::Stop(RoutineHandle handle) {
    if (std::find(_handles.begin(), _handles.end(), handle) == _handles.end()) return;
    std::erase(_handles, handle);
    _host.Stop(handle);
}

void RoutineGroup::StopAll() {
    // Swapped out first: stopping a routine may run code that uses the group.
    auto handles = std::move(_handles);
    _handles.clear();
    for (RoutineHandle handle : handles) _host.Stop(handle);
}

int RoutineGroup::Count() const {
    return static_cast<int>(
        std::count_if(_handles.begin(), _handles.end(), [this](RoutineHandle h) { return _host.IsRunning(h); }));
}

}  // namespace Engine
