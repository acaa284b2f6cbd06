#pragma once
#include <chrono>
#include <optional>

namespace Engine {

// Paces the real loop: how much game time a step gets and how long to wait
// before the next one. While something moves, steps come at most 60 times a
// second, whatever the renderer claims about vsync (a software window
// surface presents unpaced, thousands of times a second). When nothing moves
// the loop is idle: it waits for an event, the next timed wake-up or a short
// poll, whichever comes first, and the caller draws nothing new.
// Time points are passed in, so tests drive it with made-up clocks.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;

    static constexpr double FRAME_SECONDS = 1.0 / 60;
    // Condition waits are polled this often while idle; a player never sees it.
    static constexpr double IDLE_POLL_SECONDS = 0.25;
    // In the background (paused) moving frames come no faster than this.
    static constexpr double PAUSED_FRAME_SECONDS = 0.1;
    // A stall past the planned wait (a dragged window, a debugger) adds at
    // most this much game time.
    static constexpr double MAX_STALL_SECONDS = 0.1;

    // What the last frame did.
    struct Activity {
        bool events = false;                // input or an expose arrived before the step
        bool changed = false;               // the frame drawn differs from the one on screen
        bool moving = false;                // a tween plays, a routine or an action waits for the next frame
        std::optional<double> nextTimerIn;  // game seconds to the next timed wake-up
    };

    // Until when to wait, and whether an event may end the wait early.
    struct Pause {
        TimePoint until;
        bool wakeOnEvent = false;
    };

    explicit FramePacer(TimePoint start);

    // Game time for the step starting at `now`: the wall time since the last
    // step, never more than the planned wait plus MAX_STALL_SECONDS.
    float StepTime(TimePoint now);
    // After a frame: the wait before the next step.
    Pause Next(TimePoint now, const Activity& activity);

    void SetPaused(bool paused) { _paused = paused; }
    bool IsPaused() const { return _paused; }
    // The last Next found nothing moving.
    bool IsIdle() const { return _idle; }

private:
    static Clock::duration Seconds(double seconds);

    TimePoint _lastStep;
    TimePoint _nextFrame;
    Clock::duration _planned;
    bool _started = false;
    bool _paused = false;
    bool _idle = false;
};

}  // namespace Engine
