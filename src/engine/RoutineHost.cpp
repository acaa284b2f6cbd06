/*
 * Drives coroutines kept in a list of entries: Start runs one to its first wait, and Step polls
 * the condition of each routine's innermost coroutine and resumes those that are ready. Destroying
 * a routine only empties its entry; the erasing waits until the end of Step, so indexes hold while
 * a step runs and routines call back in. A routine on the resuming stack is only marked by Stop or
 * StopAll, and Resume or Step destroys it once control is back.
 */
#include "engine/RoutineHost.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace Engine {

namespace {

void LogFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& ex) {
        Log::Error(std::string("Routine ended by an error: ") + ex.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown error");
    }
}

}  // namespace

RoutineHost::~RoutineHost() { StopAll(); }

RoutineHandle RoutineHost::Start(Routine routine) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    // Set before the first resume, because a wait reads the host from the promise when it
    // suspends.
    root.promise().host = this;
    // Incremented first, so ids begin at 1 and 0 stays the empty handle.
    const std::uint64_t id = ++_nextId;
    _entries.push_back({id, root, false});
    Resume(_entries.size() - 1);
    return {id};
}

void RoutineHost::Stop(RoutineHandle handle) {
    const auto index = IndexOf(handle);
    if (index < 0) return;
    if (IsResuming(handle.id)) {
        _entries[index].stopRequested = true;  // its frame is on the stack now
        return;
    }
    Destroy(static_cast<size_t>(index));
}

void RoutineHost::StopAll() {
    // The size is read again on each pass: a destroyed frame's destructors may start routines, and
    // those are stopped too.
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (!_entries[i].root) continue;
        if (IsResuming(_entries[i].id)) {
            _entries[i].stopRequested = true;
        } else {
            Destroy(i);
        }
    }
}

bool RoutineHost::IsRunning(RoutineHandle handle) const {
    const auto index = IndexOf(handle);
    return index >= 0 && !_entries[index].stopRequested;
}

int RoutineHost::Count() const {
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.root && !e.stopRequested; }));
}

RoutineHost::Wake RoutineHost::NextWake() const {
    Wake wake;
    for (const Entry& entry : _entries) {
        if (!entry.root || entry.stopRequested) continue;
        const auto& promise = Leaf(entry.root).promise();
        if (!promise.resumeWhen) {
            wake.nextFrame = true;
        } else if (promise.dueTime >= 0 && (!wake.dueTime || promise.dueTime < *wake.dueTime)) {
            // Condition waits carry -1 and are passed over; with due times 4.0, -1 and 2.5 the
            // result is 2.5.
            wake.dueTime = promise.dueTime;
        }
    }
    return wake;
}

void RoutineHost::Step(double time) {
    if (_stepping) throw std::logic_error("RoutineHost::Step called from inside a step");
    _stepping = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{_stepping};
    // Set before any polling, since the conditions of timed waits compare against Time().
    _time = time;
    // Routines started by others during this step land past this count and wait for the next one.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (!_entries[i].root) continue;
        auto& promise = Leaf(_entries[i].root).promise();
        bool ready = true;
        if (promise.resumeWhen) {
            // Counted as resuming: a condition that stops its own routine
            // must not destroy the frame that holds the condition.
            _resuming.push_back(_entries[i].id);
            try {
                ready = promise.resumeWhen();
            } catch (...) {
                LogFailure(std::current_exception());
                _entries[i].stopRequested = true;
            }
            _resuming.pop_back();
            if (_entries[i].stopRequested) {
                Destroy(i);
                continue;
            }
        }
        if (!ready) continue;
        Leaf(_entries[i].root).promise().resumeWhen = nullptr;
        Resume(i);
    }
    std::erase_if(_entries, [](const Entry& e) { return !e.root; });
}

std::ptrdiff_t RoutineHost::IndexOf(RoutineHandle handle) const {
    if (!handle) return -1;
    for (size_t i = 0; i < _entries.size(); ++i) {
        // An emptied entry keeps its id until the step ends, so a match without a root still means
        // the routine is gone.
        if (_entries[i].id == handle.id) return _entries[i].root ? static_cast<std::ptrdiff_t>(i) : -1;
    }
    return -1;
}

// Several ids can be on the stack at once: a routine that starts another is still being resumed
// while the new one runs to its first wait.
bool RoutineHost::IsResuming(std::uint64_t id) const {
    return std::find(_resuming.begin(), _resuming.end(), id) != _resuming.end();
}

void RoutineHost::Resume(size_t index) {
    const std::uint64_t id = _entries[index].id;
    _resuming.push_back(id);
    Leaf(_entries[index].root).resume();
    _resuming.pop_back();
    // Entries may have grown (and moved) while it ran; the index still holds.
    Entry& entry = _entries[index];
    // Tested before the error, so a routine that was stopped and then failed ends without a log
    // line.
    if (entry.stopRequested) {
        Destroy(index);
    } else if (entry.root.done()) {
        if (entry.root.promise().error) LogFailure(entry.root.promise().error);
        Destroy(index);
    }
}

void RoutineHost::Destroy(size_t index) {
    // Cleared before destroying: the frame's destructors may call back in.
    Routine::Handle root = std::exchange(_entries[index].root, {});
    _entries[index].stopRequested = false;
    if (root) root.destroy();
}

Routine::Handle RoutineHost::Leaf(Routine::Handle root) {
    while (root.promise().child) root = root.promise().child;
    return root;
}

}  // namespace Engine
