#pragma once
#include <cmath>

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

}  // namespace BrixoTest
