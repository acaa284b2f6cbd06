/*
 * Builds the waits and, when a routine awaits one, turns it into a condition stored in that
 * routine's promise. await_suspend returns true to pause, after which RoutineHost::Step polls the
 * condition, or false to let the routine go on at once.
 */
#include "engine/Wait.h"

#include "engine/RoutineHost.h"

namespace Engine {

namespace {
// Sixty steps of 1/60 s may add up to a hair under one second.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

Wait Wait::Seconds(float seconds) {
    Wait wait(Kind::Seconds);
    wait._seconds = seconds;
    return wait;
}

Wait Wait::AtLeast(float seconds) {
    Wait wait(Kind::AtLeast);
    wait._seconds = seconds;
    return wait;
}

Wait Wait::Until(std::function<bool()> condition) {
    Wait wait(Kind::Until);
    wait._condition = std::move(condition);
    return wait;
}

Wait Wait::While(std::function<bool()> condition) {
    Wait wait(Kind::While);
    wait._condition = std::move(condition);
    return wait;
}

Wait Wait::For(RoutineHandle routine) {
    Wait wait(Kind::For);
    wait._routine = routine;
    return wait;
}

bool Wait::await_suspend(Routine::Handle routine) {
    auto& promise = routine.promise();
    RoutineHost* host = promise.host;
    // An earlier Seconds wait may have left its due time here, which NextWake would go on
    // reporting during another kind of wait.
    promise.dueTime = -1;
    switch (_kind) {
        case Kind::Frame: promise.resumeWhen = nullptr; return true;
        case Kind::Seconds: {
            const double due = host->Time() + _seconds;
            promise.dueTime = due;
            // Awaited at time 10 with 1.5 seconds, due is 11.5, and a step at 11.4999995 already
            // resumes. Zero seconds still pauses until the next step.
            promise.resumeWhen = [host, due] { return host->Time() + TIME_EPSILON >= due; };
            return true;
        }
        case Kind::AtLeast: {
            // No due time: the host reports nothing for the pacer to wake at.
            const double due = host->Time() + _seconds;
            promise.resumeWhen = [host, due] { return host->Time() + TIME_EPSILON >= due; };
            return true;
        }
        case Kind::Until:
            // An empty function counts as a wait already over, here and in While.
            if (!_condition || _condition()) return false;
            promise.resumeWhen = std::move(_condition);
            return true;
        case Kind::While:
            if (!_condition || !_condition()) return false;
            promise.resumeWhen = [condition = std::move(_condition)] { return !condition(); };
            return true;
        case Kind::For: {
            if (!host->IsRunning(_routine)) return false;
            promise.resumeWhen = [host, handle = _routine] { return !host->IsRunning(handle); };
            return true;
        }
    }
    return false;
}

}  // namespace Engine
