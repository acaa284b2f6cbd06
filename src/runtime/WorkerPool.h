#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Libraries {

// A fixed set of threads for blocking work. Going away, it runs what was
// already handed over and then joins its threads; Stop can bound that wait.
class WorkerPool {
public:
    explicit WorkerPool(int threads);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    void Post(std::function<void()> work);

    // Runs what was handed over and joins, waiting at most `wait`. Threads
    // still busy after it (a name lookup cannot be interrupted) are let go:
    // they end on their own, touching nothing of the pool's owner. The
    // number let go.
    int Stop(std::chrono::milliseconds wait);

private:
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable idle;
        std::deque<std::function<void()>> queue;
        bool stopping = false;
        int running = 0;  // threads not yet returned
    };
    static void Work(const std::shared_ptr<State>& state);

    std::shared_ptr<State> _state = std::make_shared<State>();
    bool _stopped = false;
    std::vector<std::thread> _threads;  // last: started once the rest exists
};

}  // namespace Libraries
