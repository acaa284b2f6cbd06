#pragma once
#include <atomic>
#include <functional>

#include "engine/Routine.h"
#include "engine/RoutineHandle.h"

namespace Libraries {

class RunnerBridge;

// Scheduling for any code, component or not: routines that live as long as
// the run (not as long as whoever started them), actions handed to the main
// thread from any thread, and blocking work on at most `maxThreads` worker
// threads. Works through the RunnerBridge registered in Ref; without one,
// every operation logs the missing bridge and throws.
class Runner {
public:
    static constexpr int maxThreads = 3;
    // Worker actions running now: +1 on the main thread before the hand-off,
    // -1 on the worker after the action.
    static inline std::atomic<int> numThreads{0};

    static bool CanRunAsync() { return numThreads.load() < maxThreads; }
    // Set while the bridge goes away (the game is quitting): blocking work
    // that waits on the network gives up instead of holding the exit.
    static inline std::atomic<bool> closing{false};
    static bool Closing() { return closing.load(); }

    static Engine::RoutineHandle StartRoutine(Engine::Routine routine);
    static void StopRoutine(Engine::RoutineHandle handle);

    // Any thread. time 0: runs in the next frame; otherwise once the game
    // clock reaches `time` (seconds since the start; see Time()).
    static void MainThread(std::function<void()> action, double time = 0);

    // Main thread. Runs the action on a worker now if one is free, else
    // queues it; the bridge starts one queued action per frame.
    static void RunAsync(std::function<void()> action);

    // A routine that runs the action through RunAsync and ends at the first
    // frame check after the action has ended (by an exception, too).
    // With GCC 12, do not write a lambda that owns captures straight into
    // `co_await RoutineAsync(...)`: put it in a named std::function first.
    static Engine::Routine RoutineAsync(std::function<void()> action);

    // The worker's entry: the action's exception is swallowed, and the
    // worker slot is freed in every case.
    static void RunAction(const std::function<void()>& action);

    // The game clock that MainThread's due times are measured on.
    static double Time();

private:
    static RunnerBridge& Bridge();
};

}  // namespace Libraries
