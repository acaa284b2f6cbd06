/*
 * Runs a timed card. OnShow resets the state and starts a per-frame routine, which adds up frame
 * time, redraws the countdown and the bar, and hides the card when the time is full. The button
 * and the back key leave through Close instead. Both ways set `_closing` before hiding, and
 * FinishHiding then reads `_watched` to choose the callbacks. Inject has to run before OnShow, or
 * there is no clock to count with.
 */
#include "gui/windows/RewardedCard.h"

#include <algorithm>
#include <cmath>

#include "engine/Container.h"
#include "engine/FrameLoop.h"
#include "engine/Wait.h"
#include "runtime/ActionExtensions.h"

namespace Fundamental::GUI {

RewardedCard::RewardedCard(Engine::Node& node, Engine::Text* countdown, Engine::Image* progress, Engine::Button* close)
    : BaseDialog(node), _countdown(countdown), _progress(progress), _close(close) {
    if (close) _closeListener = close->OnClick().Add([this] { Close(); });
}

RewardedCard::~RewardedCard() {
    if (Engine::Button* close = _close.Get()) close->OnClick().Remove(_closeListener);
}

void RewardedCard::Inject(Engine::Container& container) {
    BaseDialog::Inject(container);
    _loop = container.TryResolve<Engine::FrameLoop>();
    // Made only with a loop, so wherever `_routines` exists `_loop` is set, and Play can use it
    // unchecked.
    if (_loop) _routines = std::make_unique<Engine::RoutineGroup>(_loop->Routines());
}

void RewardedCard::OnShow(const WindowArgs& args) {
    _argument = ArgumentOf<Argument>(args);
    _elapsed = 0;
    _watched = false;
    _closing = false;
    ShowProgress();
    // Without a clock it can never be watched; closing it still works.
    if (_routines) _routines->Start(Play());
}

Engine::Routine RewardedCard::Play() {
    while (_elapsed < DURATION) {
        co_await Engine::Wait::Frame();
        // Close may have run during the wait; without this check the count would go on and pay out
        // the reward.
        if (_closing) co_return;
        // Capped at the full time: at 4.9 s a frame of 0.3 s gives 5, not 5.2, so the bar never
        // outgrows its track.
        _elapsed = std::min(DURATION, _elapsed + _loop->DeltaTime());
        ShowProgress();
    }
    _watched = true;
    _closing = true;
    Hide({});
}

void RewardedCard::ShowProgress() {
    // Whole seconds left, counted up: 4.2 s left shows 5, the last instant 1.
    const float left = DURATION - _elapsed;
    if (Engine::Text* text = _countdown.Get())
        text->SetText(std::to_string(std::max(1, static_cast<int>(std::ceil(left)))));
    if (Engine::Image* bar = _progress.Get()) {
        // At 2 s the width is 520 * 0.4 = 208 and x becomes (208 - 520) / 2 = -156, which keeps
        // the left edge at -260.
        const float width = BAR_WIDTH * (_elapsed / DURATION);
        bar->SetSize({width, BAR_HEIGHT});
        // Grows from the left edge of its track.
        bar->SetLocalPosition({(width - BAR_WIDTH) / 2, bar->LocalPosition().y, 0});
    }
}

void RewardedCard::Close() {
    if (_closing) return;
    _closing = true;
    Hide({});
}

void RewardedCard::FinishHiding() {
    // Taken out and cleared before a callback runs, so one that shows this card again does not
    // have its new argument wiped.
    Argument argument = std::move(_argument);
    _argument = {};
    if (_watched) Libraries::ActionExtensions::Do(argument.rewarded);
    Libraries::ActionExtensions::Do(argument.closed);
}

}  // namespace Fundamental::GUI
