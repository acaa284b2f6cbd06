/*
 * Asks whether the player enjoys the game and routes the answer. Yes hides this dialog and then
 * opens the rating dialog with the same arguments; no, or the back key, hides it and then ends the
 * flow with OnComplete. Either answer runs its own callback at once and leaves the next step in
 * onHideFinish, which FinishHiding runs. OnShow has to come before an answer, since it supplies
 * the callbacks.
 */
#include "services/rateme/EnjoyingDialog.h"

#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "gui/GUI.h"
#include "gui/windows/DialogParts.h"
#include "gui/windows/RateMeDialogBase.h"
#include "runtime/ActionExtensions.h"
#include "services/LocalTicks.h"
#include "services/rateme/RateMeSystem.h"
#include "services/rateme/UserRateMeLog.h"

namespace Blocks {

using Fundamental::GUI::DialogParts;

EnjoyingDialog::EnjoyingDialog(Engine::Node& node, Engine::Button* greate, Engine::Button* notGreate)
    : Fundamental::GUI::EnjoyingDialogBase(node), _greate(greate), _notGreate(notGreate) {
    if (greate) _greateListener = greate->OnClick().Add([this] { OnClickGreate(); });
    if (notGreate) _notGreateListener = notGreate->OnClick().Add([this] { OnClickNotGreate(); });
}

EnjoyingDialog::~EnjoyingDialog() {
    // The listeners capture this dialog, so they must go before it does; a button that no longer
    // exists is skipped.
    if (Engine::Button* greate = _greate.Get()) greate->OnClick().Remove(_greateListener);
    if (Engine::Button* notGreate = _notGreate.Get()) notGreate->OnClick().Remove(_notGreateListener);
}

std::unique_ptr<Engine::Node> EnjoyingDialog::MakeTemplate(Engine::TweenManager& tweens,
                                                           const std::function<void(Engine::Node&)>& dress) {
    auto panel = DialogParts::Panel("EnjoyingDialog", {600, 480}, tweens);
    DialogParts::AddText(*panel, "Title", "Enjoying Brixo?", 44, {540, 60}, 160, DialogParts::INK);
    DialogParts::AddText(*panel, "Text", "Tell us how it is going.", 28, {540, 50}, 80, DialogParts::MUTED_INK);
    auto& greate = DialogParts::AddButton(*panel, "BtnGreate", "Yes, I love it!", true, -40);
    auto& notGreate = DialogParts::AddButton(*panel, "BtnNotGreate", "Not really", false, -152);
    if (dress) dress(*panel);
    // Added last, because the component takes the two buttons made above and `dress` has finished
    // with the panel by then.
    panel->AddComponent<EnjoyingDialog>(&greate, &notGreate).OnValidate();
    return panel;
}

void EnjoyingDialog::Inject(Engine::Container& container) {
    Fundamental::GUI::EnjoyingDialogBase::Inject(container);
    // May be null; the answers then skip the log but still run the flow.
    _system = container.TryResolve<RateMeSystem>();
}

void EnjoyingDialog::OnShow(const Fundamental::GUI::WindowArgs& args) {
    _argument = Fundamental::GUI::ArgumentOf<RateMeArgument>(args);
}

void EnjoyingDialog::OnClickGreate() {
    // The buttons and the back key can still fire while the dialog hides; only the first answer
    // counts.
    if (_answered) return;
    _answered = true;
    // None, because the player has not yet chosen about rating; the rating dialog logs that choice
    // through the same call.
    if (_system) UserRateMeLog::UserActionGreate(UserAction::None, _system->AppVersion(), _system->Now());
    Libraries::ActionExtensions::Do(_argument.OnGreat);
    // The rating dialog takes this one's arguments, the flow's end with them.
    onHideFinish = [gui = _gui, args = showingArgs] {
        if (gui) gui->Show<Fundamental::GUI::RateMeDialogBase>(args);
    };
    // onHideFinish is set before this call, so it is in place whenever hiding ends.
    Hide({});
}

void EnjoyingDialog::OnClickNotGreate() {
    if (_answered) return;
    _answered = true;
    if (_system) UserRateMeLog::UserEnjoyingNotSoGreate(_system->AppVersion(), _system->Now());
    Libraries::ActionExtensions::Do(_argument.OnNoSoGreate);
    // Copies just the callback, so the stored step does not depend on the dialog's members.
    onHideFinish = [complete = _argument.OnComplete] { Libraries::ActionExtensions::Do(complete); };
    Hide({});
}

void EnjoyingDialog::FinishHiding() {
    // Taken out and cleared before it runs, so the step runs once and may itself set onHideFinish
    // again. The explicit null is needed because a moved-from std::function is not guaranteed to
    // be empty.
    auto action = std::move(onHideFinish);
    onHideFinish = nullptr;
    Libraries::ActionExtensions::Do(action);
}

}  // namespace Blocks
