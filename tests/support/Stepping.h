#pragma once
#include <chrono>
#include <cmath>
#include <thread>

namespace BrixoTest {

// One frame at the 60 frames a second the game runs at.
inline constexpr float FRAME_DT = 1 / 60.f;

// Anything with Step(float dt) is a clock here: the frame loop, a tween
// manager. Game time moves only as far as the test says.
template <class Clock>
void StepFrames(Clock& clock, int frames, float dt = FRAME_DT) {
    for (int i = 0; i < frames; ++i) clock.Step(dt);
}

// The whole frames that cover `seconds` of game time, rounded to the nearest
// frame so 0.5 s at 60 fps is exactly 30 frames.
template <class Clock>
void StepSeconds(Clock& clock, double seconds, float dt = FRAME_DT) {
    StepFrames(clock, static_cast<int>(std::lround(seconds / dt)), dt);
}

// Steps until `done` holds, at most `limit` frames; whether it holds.
template <class Clock, class Done>
bool StepUntil(Clock& clock, Done&& done, int limit = 600, float dt = FRAME_DT) {
    for (int i = 0; i < limit && !done(); ++i) clock.Step(dt);
    return done();
}

// Steps until `done` holds where other threads make it so (HTTP transfers,
// workers, an SDK's own thread): each frame leaves them `pause` (zero: a
// yield), and `limit` of real time only keeps a broken build from hanging;
// it is never a time assertion. Whether it holds.
template <class Clock, class Done>
bool StepUntilReal(Clock& clock, Done&& done, std::chrono::milliseconds limit = std::chrono::seconds(20),
                   std::chrono::microseconds pause = std::chrono::milliseconds(1), float dt = FRAME_DT) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        clock.Step(dt);
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
        else std::this_thread::yield();
    }
    return true;
}

}  // namespace BrixoTest
