/*
 * Sums up for the pacer what is still pending, taking the earlier of the routines' and the queued
 * actions' due times.
 */
#include "app/FrameActivity.h"

#include <optional>

namespace App {

Engine::FramePacer::Activity FrameActivity::Of(Engine::FrameLoop& loop, const Libraries::RunnerBridge& bridge,
                                               bool events, bool changed) {
    Engine::FramePacer::Activity activity;
    activity.events = events;
    activity.changed = changed;
    const auto wake = loop.Routines().NextWake();
    std::optional<double> due = wake.dueTime;
    if (const auto action = bridge.NextDueTime(); action && (!due || *action < *due)) due = action;
    activity.moving = wake.nextFrame || loop.Tweens().Count() > 0 || (due && *due <= loop.Time());
    // Work already due gives zero or less here and also counts as moving.
    if (due) activity.nextTimerIn = *due - loop.Time();
    return activity;
}

}  // namespace App
