/*
 * Runs a timed offer that takes one answer. Showing the window starts a routine that keeps the
 * watch button in step with the ads; the countdown follows once the window has finished appearing.
 * The buttons, the timeout and the video's result all end in Answer, which stops the routines,
 * keeps the chosen callback and hides the window. FinishHiding then runs that callback.
 */
#include "app/ReviveDialog.h"

#include <cmath>
#include <string>

#include "engine/Container.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Wait.h"
#include "engine/ui/Image.h"
#include "gui/windows/DialogParts.h"
#include "runtime/ActionExtensions.h"
#include "services/ads/Ads.h"

namespace App {

using Fundamental::GUI::DialogParts;

ReviveDialog::ReviveDialog(Engine::Node& node, Engine::Button* watch, Engine::Text* remain, Engine::Button* noThanks)
    : Fundamental::GUI::ReviveDialogBase(node), btnWatchAd(watch), remainText(remain), _btnNoThanks(noThanks) {
    if (watch) _watchListener = watch->OnClick().Add([this] { OnClickWatchAnAd(); });
    if (noThanks) _noThanksListener = noThanks->OnClick().Add([this] { OnCancle(); });
}

ReviveDialog::~ReviveDialog() {
    if (Engine::Button* watch = btnWatchAd.Get()) watch->OnClick().Remove(_watchListener);
    if (Engine::Button* noThanks = _btnNoThanks.Get()) noThanks->OnClick().Remove(_noThanksListener);
}

std::unique_ptr<Engine::Node> ReviveDialog::MakeTemplate(Engine::TweenManager& tweens,
                                                         const std::function<void(Engine::Node&)>& dress) {
    auto panel = DialogParts::Panel("ReviveDialog", {600, 640}, tweens);
    DialogParts::AddText(*panel, "Title", "Keep playing?", 44, {540, 60}, 240, DialogParts::INK);
    DialogParts::AddText(*panel, "Text", "Watch a short video to clear\npart of the board and get\nthree new pieces.",
                         28, {540, 130}, 130, DialogParts::MUTED_INK);
    auto& remain = DialogParts::AddText(*panel, "RemainText", "5", 96, {200, 120}, -10, DialogParts::PRIMARY);
    auto& watch = DialogParts::AddButton(*panel, "BtnWatchAd", "Watch video", true, -140);
    auto& noThanks = DialogParts::AddButton(*panel, "BtnNoThanks", "No thanks", false, -252);
    if (dress) dress(*panel);
    panel->AddComponent<ReviveDialog>(&watch, &remain, &noThanks).OnValidate();
    return panel;
}

void ReviveDialog::Inject(Engine::Container& container) {
    Fundamental::GUI::ReviveDialogBase::Inject(container);
    ads = container.TryResolve<Fundamental::Ads::Ads>();
    _loop = container.TryResolve<Engine::FrameLoop>();
    // The group exists only if a frame loop was found. RemainRoutine is started only through it,
    // and so may use _loop without a check.
    if (_loop) _routines = std::make_unique<Engine::RoutineGroup>(_loop->Routines());
}

void ReviveDialog::OnShow(const Fundamental::GUI::WindowArgs& args) {
    _argument = Fundamental::GUI::ArgumentOf<Argument>(args);
    ShowRemain();
    if (!_routines) {
        // No clock: the offer could never run out, nor the button wake up.
        Engine::Log::Error("ReviveDialog has no frame loop; the offer is declined");
        return OnCancle();
    }
    _routines->Start(ButtonRoutine());
}

void ReviveDialog::FinishShowing() {
    Fundamental::GUI::ReviveDialogBase::FinishShowing();
    // The buttons can be clicked while the window is still appearing, so the offer may already be
    // answered or a video under way. A countdown started then would run against a settled offer.
    if (_routines && !_answered && !_watching) remainRoutine = _routines->Start(RemainRoutine());
}

Engine::Routine ReviveDialog::ButtonRoutine() {
    while (true) {
        if (Engine::Button* watch = btnWatchAd.Get()) watch->SetInteractable(ads && ads->RewardedReady());
        // A video getting ready wakes nothing; the countdown's steps see it.
        co_await Engine::Wait::AtLeast(BUTTON_CHECK_SECONDS);
    }
}

Engine::Routine ReviveDialog::RemainRoutine() {
    // Woken only when the number shown changes, not every frame: nothing
    // else on the offer moves.
    while (true) {
        if (remainSecond <= 0) {
            OnCancle();
            co_return;
        }
        ShowRemain();
        // Sleeps just until the number shown drops. With 5 s left it waits 5 - 4 = 1 s; with 4.2 s
        // left it shows 5 and waits 0.2 s.
        const float wait = remainSecond - static_cast<float>(Shown() - 1);
        const double from = _loop->Time();
        co_await Engine::Wait::Seconds(wait);
        // Takes off the time that really passed, so late wake-ups do not add up. Waking after 1.05
        // s leaves 3.95 of 5 s, and the next wait is 0.95 s.
        remainSecond -= static_cast<float>(_loop->Time() - from);
    }
}

int ReviveDialog::Shown() const {
    // 4.2 s left reads 5, 0.3 s reads 1; a hair over a whole second (a sum
    // of frame times) reads as that second.
    return static_cast<int>(std::ceil(remainSecond - 1e-3f));
}

void ReviveDialog::ShowRemain() {
    if (Engine::Text* text = remainText.Get()) text->SetText(std::to_string(Shown()));
}

void ReviveDialog::OnClickWatchAnAd() {
    // Readiness is asked again because the button's state dates from the last check.
    if (_answered || !ads || !ads->RewardedReady()) return;
    // Only the countdown stops here, so it cannot decline the offer while the video plays.
    if (_routines) _routines->Stop(remainRoutine);
    _watching = true;
    // The weak pointer expires with the dialog, so a late result is dropped before `this` is
    // touched.
    const std::weak_ptr<int> alive = _alive;
    ads->Rewarded({[this, alive] {
                       if (alive.lock()) Revive();
                   },
                   [this, alive] {
                       if (alive.lock()) OnCancle();
                   }});
}

void ReviveDialog::Revive() { Answer(_argument.OnRevive); }

void ReviveDialog::OnCancle() { Answer(_argument.OnCancle); }

void ReviveDialog::Answer(std::function<void()> action) {
    // The first answer wins: a click on "No thanks" while the window hides after a revive changes
    // nothing.
    if (_answered) return;
    _answered = true;
    if (_routines) _routines->StopAll();
    // Stored before Hide, because FinishHiding takes the callback from here.
    _afterHide = std::move(action);
    Hide({});
}

void ReviveDialog::FinishHiding() {
    // Taken out and cleared before the call, so a callback that leads back here finds nothing to
    // run twice.
    auto action = std::move(_afterHide);
    _afterHide = nullptr;
    Libraries::ActionExtensions::Do(action);
}

}  // namespace App
