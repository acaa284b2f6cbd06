#include "engine/FramePacer.h"

#include <algorithm>

namespace Engine {

FramePacer::FramePacer(TimePoint start) : _lastStep(start), _nextFrame(start), _planned(Seconds(FRAME_SECONDS)) {}

FramePacer::Clock::duration FramePacer::Seconds(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

float FramePacer::StepTime(TimePoint now) {
    if (!_started) {
        // The first step has no previous one to measure from.
        _started = true;
        _lastStep = now;
        return static_cast<float>(FRAME_SECONDS);
    }
    const auto elapsed = std::max(now - _lastStep, Clock::duration::zero());
    _lastStep = now;
    const auto limit = _planned + Seconds(MAX_STALL_SECONDS);
    return std::chrono::duration<float>(std::min(elapsed, limit)).count();
}

FramePacer::Pause FramePacer::Next(TimePoint now, const Activity& activity) {
    _idle = !activity.events && !activity.changed && !activity.moving;
    const auto frame = Seconds(_paused ? PAUSED_FRAME_SECONDS : FRAME_SECONDS);
    Pause pause;
    if (_idle) {
        double wait = IDLE_POLL_SECONDS;
        if (activity.nextTimerIn) wait = std::clamp(*activity.nextTimerIn, 0.0, wait);
        pause.until = now + Seconds(wait);
        pause.wakeOnEvent = true;
        // An event ends the wait at once; the frame after it is paced again.
        _nextFrame = now;
    } else {
        _nextFrame += frame;
        // After a stall, count again from now instead of racing to catch up.
        if (_nextFrame < now) _nextFrame = now;
        // Frames are whole: never closer than one frame to the last step.
        _nextFrame = std::max(_nextFrame, _lastStep + frame);
        pause.until = _nextFrame;
    }
    _planned = std::max(pause.until - _lastStep, Clock::duration::zero());
    return pause;
}

}  // namespace Engine
