#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/FrameLoop.h"
#include "engine/LogCapture.h"
#include "runtime/Ref.h"
#include "runtime/Runner.h"
#include "runtime/RunnerBridge.h"
#include "Stepping.h"

namespace Libraries {

constexpr float DT = 1 / 60.f;

// A gate a worker action blocks on until the test opens it.
class Gate {
public:
    void Open() {
        {
            std::lock_guard lock(_mutex);
            _open = true;
        }
        _changed.notify_all();
    }
    void Pass() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _open; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
};

// Blocks until the condition holds (worker threads make it so). Not a time
// assertion: the limit only keeps a broken build from hanging.
inline bool Eventually(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::yield();
    }
    return true;
}

// A fresh registry, loop and bridge per test, as at the start of a run.
class RuntimeFixture : public ::testing::Test {
protected:
    RuntimeFixture() {
        Ref::Reset();
        bridge = std::make_unique<RunnerBridge>(loop);
    }
    ~RuntimeFixture() override {
        bridge.reset();
        Ref::Reset();
        EXPECT_EQ(Runner::numThreads.load(), 0);
    }
    void StepFrames(int frames) { BrixoTest::StepFrames(loop, frames, DT); }

    Engine::LogCapture log;
    Engine::FrameLoop loop;
    std::unique_ptr<RunnerBridge> bridge;
};

}  // namespace Libraries
