#include "runtime/RunnerBridge.h"

#include <string>

#include "engine/Log.h"
#include "runtime/Ref.h"
#include "runtime/Runner.h"

namespace Libraries {

namespace {

// Every queued action is guarded: one that fails is logged and the rest of
// the frame's batch still runs.
void Invoke(const std::function<void()>& action) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& ex) {
        Engine::Log::Error(std::string("Main-thread action failed: ") + ex.what());
    } catch (...) {
        Engine::Log::Error("Main-thread action failed");
    }
}

}  // namespace

RunnerBridge::RunnerBridge(Engine::FrameLoop& loop)
    : _loop(loop), _routines(loop.Routines()), _pool(std::make_unique<WorkerPool>(Runner::maxThreads)) {
    if (!_leftWorkersBehind) Runner::closing = false;
    Ref::Set<RunnerBridge>(this);
    _hook = _loop.AddFrameHook([this] { Update(); });
}

RunnerBridge::~RunnerBridge() {
    _loop.RemoveFrameHook(_hook);
    _routines.StopAll();
    // Workers finish what they hold first; their completions still find us
    // and land in queues that are then dropped. Network transfers give up
    // (Runner::Closing), so only a name lookup can outlast the wait, and a
    // quitting game never hangs on an unreachable server.
    Runner::closing = true;
    const int left = _pool->Stop(EXIT_WAIT);
    if (left > 0) {
        Engine::Log::Info("Quitting without waiting for " + std::to_string(left) + " network request(s)");
        _leftWorkersBehind = true;  // they must never queue to a bridge again
    } else {
        Runner::closing = false;
    }
    _pool.reset();
    Ref::Remove<RunnerBridge>(this);
}

void RunnerBridge::MainThread(std::function<void()> action, double time) {
    if (time == 0) {
        AddToQueue(std::move(action));
    } else {
        AddToDelayedQueue(DelayedQueueItem::Make(std::move(action), time));
    }
}

void RunnerBridge::AddToQueue(std::function<void()> action) {
    std::lock_guard lock(_queuesLock);
    _queues.push_back(std::move(action));
    // Runs with _queuesLock held, so the wake-up must not itself queue an action or ask for
    // NextDueTime: that would deadlock.
    if (_wakeUp) _wakeUp();
}

void RunnerBridge::AddToDelayedQueue(DelayedQueueItem item) {
    {
        std::lock_guard lock(_queueDelayedLock);
        _queueDelayed.push_back(std::move(item));
    }
    // The delayed queue's lock is released by now: the two queue locks are never held together, so
    // they need no fixed order.
    std::lock_guard lock(_queuesLock);
    if (_wakeUp) _wakeUp();
}

void RunnerBridge::SetWakeUp(std::function<void()> wakeUp) {
    std::lock_guard lock(_queuesLock);
    _wakeUp = std::move(wakeUp);
}

std::optional<double> RunnerBridge::NextDueTime() const {
    {
        std::lock_guard lock(_queuesLock);
        if (!_queues.empty()) return _loop.Time();
    }
    // A waiting async action starts when a worker is free: try every frame.
    if (!_queueAsync.empty()) return _loop.Time();
    std::optional<double> due;
    std::lock_guard lock(_queueDelayedLock);
    for (const auto& item : _queueDelayed)
        if (!due || item.time < *due) due = item.time;
    return due;
}

void RunnerBridge::AddQueueAsync(std::function<void()> action) { _queueAsync.push_back(std::move(action)); }

void RunnerBridge::RunOnWorker(std::function<void()> work) { _pool->Post(std::move(work)); }

Engine::RoutineHandle RunnerBridge::StartRoutine(Engine::Routine routine) {
    return _routines.Start(std::move(routine));
}

void RunnerBridge::StopRoutine(Engine::RoutineHandle handle) { _routines.Stop(handle); }

bool RunnerBridge::IsRunning(Engine::RoutineHandle handle) const { return _loop.Routines().IsRunning(handle); }

void RunnerBridge::Update() {
    CallActionsAsync();
    CallActions();
    CallDelayedActions();
}

size_t RunnerBridge::DelayedCount() const {
    std::lock_guard lock(_queueDelayedLock);
    return _queueDelayed.size();
}

void RunnerBridge::CallActionsAsync() {
    // At most one waiting action starts per frame.
    if (_queueAsync.empty() || !Runner::CanRunAsync()) return;
    // numThreads goes up on the main thread alone, so the slot just seen is still free and
    // RunAsync will not put the action back in the queue.
    auto action = std::move(_queueAsync.front());
    _queueAsync.erase(_queueAsync.begin());
    Runner::RunAsync(std::move(action));
}

void RunnerBridge::CallActions() {
    _currentActions.clear();
    {
        std::lock_guard lock(_queuesLock);
        _currentActions.swap(_queues);
    }
    // Outside the lock: an action may queue more, which wait for next frame.
    for (const auto& action : _currentActions) Invoke(action);
    _currentActions.clear();
}

void RunnerBridge::CallDelayedActions() {
    _currentDelayed.clear();
    const double now = _loop.Time();
    {
        std::lock_guard lock(_queueDelayedLock);
        for (auto& item : _queueDelayed) {
            if (item.time <= now) _currentDelayed.push_back(std::move(item));
        }
        // Moving an item leaves its time intact, so this picks the same items as the loop above.
        // With now at 10, items due at 12, 10 and 9 leave the 12 behind, and the others run as 10,
        // then 9: queue order, not due order.
        std::erase_if(_queueDelayed, [now](const DelayedQueueItem& item) { return item.time <= now; });
    }
    for (const auto& item : _currentDelayed) Invoke(item.action);
    _currentDelayed.clear();
}

}  // namespace Libraries
