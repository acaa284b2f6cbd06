#include "runtime/Runner.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/Wait.h"
#include "runtime/Ref.h"
#include "runtime/RunnerBridge.h"

namespace Libraries {

RunnerBridge& Runner::Bridge() {
    // Looked up on every use: the bridge may be replaced between runs (tests).
    RunnerBridge* bridge = Ref::Find<RunnerBridge>();
    if (!bridge) throw std::logic_error("Runner used without a RunnerBridge");
    return *bridge;
}

Engine::RoutineHandle Runner::StartRoutine(Engine::Routine routine) {
    return Bridge().StartRoutine(std::move(routine));
}

void Runner::StopRoutine(Engine::RoutineHandle handle) { Bridge().StopRoutine(handle); }

void Runner::MainThread(std::function<void()> action, double time) { Bridge().MainThread(std::move(action), time); }

void Runner::RunAsync(std::function<void()> action) {
    RunnerBridge& bridge = Bridge();
    if (!CanRunAsync()) {
        bridge.AddQueueAsync(std::move(action));
        return;
    }
    ++numThreads;
    bridge.RunOnWorker([action = std::move(action)] { RunAction(action); });
}

Engine::Routine Runner::RoutineAsync(std::function<void()> action) {
    // Shared with the worker, which may finish after this routine is stopped.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    RunAsync([action = std::move(action), finished] {
        struct MarkFinished {
            std::atomic<bool>& flag;
            ~MarkFinished() { flag = true; }
        } mark{*finished};
        if (action) action();
    });
    // Named, not written inside the co_await: GCC 12 would destroy it twice.
    std::function<bool()> isFinished = [finished] { return finished->load(); };
    co_await Engine::Wait::Until(isFinished);
}

void Runner::RunAction(const std::function<void()>& action) {
    // A worker failure must not take the process down, but it is heard of.
    try {
        if (action) action();
    } catch (const std::exception& ex) {
        Engine::Log::Error(std::string("Worker job failed, dropped - ") + ex.what());
    } catch (...) {
        Engine::Log::Error("Worker job failed, dropped - not a standard exception");
    }
    --numThreads;
}

double Runner::Time() { return Bridge().Time(); }

}  // namespace Libraries
