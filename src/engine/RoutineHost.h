#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Routine.h"
#include "engine/RoutineHandle.h"

namespace Engine {

// Steps routines once per frame. Start and Stop may be called at any time,
// also from inside a routine (a routine may stop itself or another); a
// stopped routine's frame is destroyed at once, or, if it is the one running
// now, as soon as it pauses. A routine that fails is logged and ends.
class RoutineHost {
public:
    RoutineHost() = default;
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;
    ~RoutineHost();

    // Runs the routine up to its first wait; the handle names it from then on.
    RoutineHandle Start(Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    int Count() const;

    // What the next steps can wake: a routine waiting for the next frame, and
    // the earliest game time a Seconds wait ends. Condition waits are in
    // neither: they are polled, so an idle loop still steps now and then.
    struct Wake {
        bool nextFrame = false;
        std::optional<double> dueTime;
    };
    Wake NextWake() const;

    // One frame at game time `time` (seconds). Routines started during the
    // step first resume at the next one.
    void Step(double time);
    double Time() const { return _time; }

private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle root;
        bool stopRequested = false;
    };

    std::ptrdiff_t IndexOf(RoutineHandle handle) const;
    bool IsResuming(std::uint64_t id) const;
    void Resume(size_t index);
    void Destroy(size_t index);
    static Routine::Handle Leaf(Routine::Handle root);

    std::vector<Entry> _entries;           // removed from only at the end of a step
    std::vector<std::uint64_t> _resuming;  // routines being resumed, innermost last
    std::uint64_t _nextId = 0;
    double _time = 0;
    bool _stepping = false;
};

}  // namespace Engine
