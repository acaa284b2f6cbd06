/*
 * Offers rate, later and no thanks, and passes each choice to the log and to OnGreateUserAction.
 * Later and no thanks close the dialog at once. Rate opens the store page and leaves the dialog
 * up; when the app resumes, the time away is compared with the record's minimum to decide whether
 * to close or to count the visit as "later". Close starts the hiding, and FinishHiding then ends
 * the flow with OnComplete.
 */
#include "services/rateme/RateMeDialog.h"

#include "data/Data.h"
#include "engine/AppPause.h"
#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "gui/GUI.h"
#include "gui/widgets/UrlOpener.h"
#include "gui/windows/ConfirmDialog.h"
#include "gui/windows/DialogParts.h"
#include "runtime/ActionExtensions.h"
#include "services/LocalTicks.h"
#include "services/rateme/RateMeSystem.h"
#include "services/rateme/UserRateMeLog.h"

namespace Blocks {

using Fundamental::GUI::DialogParts;

RateMeDialog::RateMeDialog(Engine::Node& node, Engine::Button* rate, Engine::Button* later, Engine::Button* noThanks)
    : Fundamental::GUI::RateMeDialogBase(node), _rate(rate), _later(later), _noThanks(noThanks) {
    // Slot 0 belongs to rate, 1 to later and 2 to no thanks; the destructor removes them by the
    // same indices.
    if (rate) _listeners[0] = rate->OnClick().Add([this] { OnClickRate(); });
    if (later) _listeners[1] = later->OnClick().Add([this] { OnClickLater(); });
    if (noThanks) _listeners[2] = noThanks->OnClick().Add([this] { OnClickNoThanks(); });
}

RateMeDialog::~RateMeDialog() {
    if (Engine::Button* rate = _rate.Get()) rate->OnClick().Remove(_listeners[0]);
    if (Engine::Button* later = _later.Get()) later->OnClick().Remove(_listeners[1]);
    if (Engine::Button* noThanks = _noThanks.Get()) noThanks->OnClick().Remove(_listeners[2]);
    // AppPause is not owned by the dialog, and its listener captures this dialog, so it has to be
    // removed as well.
    if (_pause) _pause->OnPauseChanged().Remove(_pauseListener);
}

std::unique_ptr<Engine::Node> RateMeDialog::MakeTemplate(Engine::TweenManager& tweens,
                                                         const std::function<void(Engine::Node&)>& dress) {
    auto panel = DialogParts::Panel("RateMeDialog", {600, 600}, tweens);
    DialogParts::AddText(*panel, "Title", "Rate Brixo", 44, {540, 60}, 220, DialogParts::INK);
    DialogParts::AddText(*panel, "Text", "Glad you like it! A rating\nhelps other players find us.", 28, {540, 90}, 125,
                         DialogParts::MUTED_INK);
    auto& rate = DialogParts::AddButton(*panel, "BtnRate", "Rate now", true, 0);
    auto& later = DialogParts::AddButton(*panel, "BtnLater", "Later", false, -112);
    auto& noThanks = DialogParts::AddButton(*panel, "BtnNoThanks", "No, thanks", false, -224);
    if (dress) dress(*panel);
    // The component comes last, as it needs the three buttons and a panel that `dress` is done
    // with.
    panel->AddComponent<RateMeDialog>(&rate, &later, &noThanks).OnValidate();
    return panel;
}

void RateMeDialog::Inject(Engine::Container& container) {
    Fundamental::GUI::RateMeDialogBase::Inject(container);
    _system = container.TryResolve<RateMeSystem>();
    _opener = container.TryResolve<Fundamental::GUI::UrlOpener>();
    _pause = container.TryResolve<Engine::AppPause>();
    if (_pause)
        _pauseListener = _pause->OnPauseChanged().Add([this](bool paused) {
            // Going to the background is ignored; only the return matters.
            if (!paused) OnApplicationResume();
        });
}

void RateMeDialog::OnShow(const Fundamental::GUI::WindowArgs& args) {
    _argument = Fundamental::GUI::ArgumentOf<RateMeArgument>(args);
}

// Without a RateMeSystem nothing is logged, but the callback still receives the action.
void RateMeDialog::SetUserAction(UserAction action) {
    if (_system) UserRateMeLog::UserActionGreate(action, _system->AppVersion(), _system->Now());
    Libraries::ActionExtensions::Do(_argument.OnGreateUserAction, action);
}

void RateMeDialog::OnClickRate() {
    if (_closing) return;
    SetUserAction(UserAction::Rate);
    // Armed before the page opens, so the return from it is not missed. Pressing Rate again also
    // restarts the clock below.
    onAppReume = [this] { CheckRateMeDone(); };
    openUrlTime = _system ? _system->Now() : 0;
    const auto master = Fundamental::Data::Get<MasterRateMe>();
    const std::string url = master ? master->UrlAndroid : "";
    if (!_opener) {
        Engine::Log::Error("No URL opener: the store page " + url + " cannot be opened");
        return;
    }
    // When the page cannot be opened a message says so, and this dialog stays up behind it.
    if (!_opener->Open(url) && Gui())
        Gui()->Show<Fundamental::GUI::ConfirmDialog>({Fundamental::GUI::ConfirmArg::CannotOpen(url)});
}

void RateMeDialog::OnApplicationResume() {
    // Empty until Rate is pressed, so an ordinary return to the app does nothing here.
    if (onAppReume) onAppReume();
}

void RateMeDialog::CheckRateMeDone() {
    if (_closing) return;
    const auto master = Fundamental::Data::Get<MasterRateMe>();
    // Without a record the minimum is 0, and any measurable time away is enough.
    const double minTime = master ? master->minTime : 0;
    const int64_t now = _system ? _system->Now() : 0;
    // Ticks divided by ticks per second gives seconds. With a minTime of 10, 12 seconds away
    // closes the dialog, while exactly 10 does not. openUrlTime is not reset on an early return:
    // back after 4 seconds and again 30 seconds after the click, the second check sees 30.
    const double away =
        static_cast<double>(now - openUrlTime) / static_cast<double>(Fundamental::LocalTicks::PER_SECOND);
    if (away > minTime) {
        // No action is reported here, as Rate was already reported when the button was pressed.
        Close();
    } else {
        // Back too soon to have rated: ask again another day. The next return checks again.
        SetUserAction(UserAction::Later);
    }
}

void RateMeDialog::OnClickLater() {
    if (_closing) return;
    SetUserAction(UserAction::Later);
    Close();
}

void RateMeDialog::OnClickNoThanks() {
    if (_closing) return;
    SetUserAction(UserAction::NoThanks);
    Close();
}

void RateMeDialog::Close() {
    // Set before Hide, so that clicks and returns to the app during the hiding are ignored.
    _closing = true;
    onAppReume = nullptr;
    Hide({});
}

// Runs after hiding, whichever choice led here, so the flow ends only when the dialog is off the
// screen.
void RateMeDialog::FinishHiding() { Libraries::ActionExtensions::Do(_argument.OnComplete); }

}  // namespace Blocks
