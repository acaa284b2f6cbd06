#pragma once
#include <functional>

namespace Libraries {

// An action due at `time`, seconds on the game clock since the start.
struct DelayedQueueItem {
    double time = 0;
    std::function<void()> action;

    static DelayedQueueItem Make(std::function<void()> action, double time) { return {time, std::move(action)}; }
};

}  // namespace Libraries
