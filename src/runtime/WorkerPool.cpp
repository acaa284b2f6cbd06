/*
 * Runs blocking jobs in the order they were posted, on a fixed number of threads. Post queues a
 * job and wakes one thread; the threads loop in Work until Stop has raised the stopping flag and
 * the queue is empty. Mutex, queue and counter sit in a State that each thread co-owns, so a
 * thread that Stop detaches can go on after the pool is gone.
 */
#include "runtime/WorkerPool.h"

namespace Libraries {

WorkerPool::WorkerPool(int threads) {
    _threads.reserve(threads);
    _state->running = threads;
    for (int i = 0; i < threads; ++i) _threads.emplace_back([state = _state] { Work(state); });
}

WorkerPool::~WorkerPool() {
    if (!_stopped) Stop(std::chrono::milliseconds::max());
}

void WorkerPool::Post(std::function<void()> work) {
    {
        std::lock_guard lock(_state->mutex);
        _state->queue.push_back(std::move(work));
    }
    _state->wake.notify_one();
}

int WorkerPool::Stop(std::chrono::milliseconds wait) {
    std::unique_lock lock(_state->mutex);
    _state->stopping = true;
    _state->wake.notify_all();
    const auto done = [this] { return _state->running == 0; };
    // Waits without a deadline here, because wait_for would add the maximum to the current time
    // and could overflow.
    if (wait == std::chrono::milliseconds::max()) {
        _state->idle.wait(lock, done);
    } else {
        _state->idle.wait_for(lock, wait, done);
    }
    const int left = _state->running;
    lock.unlock();
    // With even one thread still busy all are detached, finished ones too: the count does not tell
    // which is which.
    for (auto& thread : _threads) {
        if (left == 0) {
            thread.join();
        } else if (thread.joinable()) {
            thread.detach();  // it holds the state it needs
        }
    }
    _threads.clear();
    _stopped = true;
    return left;
}

void WorkerPool::Work(const std::shared_ptr<State>& state) {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(state->mutex);
            state->wake.wait(lock, [&] { return state->stopping || !state->queue.empty(); });
            if (state->queue.empty()) {  // stopping, and nothing left to run
                --state->running;
                state->idle.notify_all();
                return;
            }
            work = std::move(state->queue.front());
            state->queue.pop_front();
        }
        // Runs outside the lock, so other threads can post and take jobs meanwhile.
        if (work) work();
    }
}

}  // namespace Libraries
