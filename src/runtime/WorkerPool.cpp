/*
 * Runs posted jobs on threads that share one queue. Post adds a job and wakes one thread; the
 * destructor sets _stopping and wakes them all, and each leaves once the queue is empty.
 */
#include "runtime/WorkerPool.h"

namespace Libraries {

WorkerPool::WorkerPool(int threads) {
    _threads.reserve(threads);
    for (int i = 0; i < threads; ++i) _threads.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (auto& thread : _threads) thread.join();
}

void WorkerPool::Post(std::function<void()> work) {
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(work));
    }
    _wake.notify_one();
}

void WorkerPool::Work() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_queue.empty()) return;  // stopping, and nothing left to run
            work = std::move(_queue.front());
            _queue.pop_front();
        }
        // Outside the lock, so jobs run in parallel. An exception leaving here would end the
        // process; Runner's jobs catch theirs in RunAction.
        if (work) work();
    }
}

}  // namespace Libraries
