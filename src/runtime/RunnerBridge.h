#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Routine.h"
#include "engine/RoutineGroup.h"
#include "runtime/DelayedQueueItem.h"
#include "runtime/WorkerPool.h"

namespace Libraries {

// The per-frame work behind Runner: hosts its routines, runs the actions
// handed to the main thread (now or at a due time) and starts waiting
// worker actions. One exists for the whole run; it registers itself in Ref.
// Queued actions that have not run when it goes away are dropped.
class RunnerBridge {
public:
    explicit RunnerBridge(Engine::FrameLoop& loop);
    RunnerBridge(const RunnerBridge&) = delete;
    RunnerBridge& operator=(const RunnerBridge&) = delete;
    ~RunnerBridge();

    // Any thread. time 0: next frame; otherwise at game time `time`.
    void MainThread(std::function<void()> action, double time);
    void AddToQueue(std::function<void()> action);
    void AddToDelayedQueue(DelayedQueueItem item);
    // Main thread: an action waiting for a free worker.
    void AddQueueAsync(std::function<void()> action);
    // Main thread: hands work to a worker thread at once.
    void RunOnWorker(std::function<void()> work);

    Engine::RoutineHandle StartRoutine(Engine::Routine routine);
    void StopRoutine(Engine::RoutineHandle handle);
    bool IsRunning(Engine::RoutineHandle handle) const;

    // Once per frame, after the tweens.
    void Update();

    // Called by whichever thread queues a main-thread action, so an idle
    // loop waiting for events steps at once. Set it before work starts.
    void SetWakeUp(std::function<void()> wakeUp);
    // Game time of the earliest action still to run (the current time for
    // one due at the next frame); none when nothing waits.
    std::optional<double> NextDueTime() const;

    double Time() const { return _loop.Time(); }

    // How long going away waits for the workers to finish what they hold.
    static constexpr std::chrono::milliseconds EXIT_WAIT{2'000};
    // A bridge went away with workers still busy: the process should end
    // without running its static destructors under them.
    static bool LeftWorkersBehind() { return _leftWorkersBehind; }
    // For other pools of blocking work that let a thread go at the exit.
    static void NoteWorkersLeftBehind() { _leftWorkersBehind = true; }
    size_t QueueAsyncCount() const { return _queueAsync.size(); }
    size_t DelayedCount() const;

private:
    static inline std::atomic<bool> _leftWorkersBehind{false};

    void CallActionsAsync();
    void CallActions();
    void CallDelayedActions();

    Engine::FrameLoop& _loop;
    std::vector<std::function<void()>> _queueAsync;  // main thread only
    mutable std::mutex _queuesLock;
    std::vector<std::function<void()>> _queues;
    std::function<void()> _wakeUp;  // guarded by _queuesLock
    mutable std::mutex _queueDelayedLock;
    std::vector<DelayedQueueItem> _queueDelayed;
    std::vector<DelayedQueueItem> _currentDelayed;       // main thread only
    std::vector<std::function<void()>> _currentActions;  // main thread only
    Engine::RoutineGroup _routines;
    std::unique_ptr<WorkerPool> _pool;
    Engine::FrameLoop::HookId _hook = 0;
};

}  // namespace Libraries
