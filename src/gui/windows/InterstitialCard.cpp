/*
 * Shows a card that can be closed only after a delay. Inject must run before OnShow, as it
 * supplies the routines that time the delay; OnShow locks skipping and starts AllowSkip, which
 * unlocks it. The button and the back key both go through Skip, which hides the card, and
 * FinishHiding then runs the stored callback.
 */
#include "gui/windows/InterstitialCard.h"

#include "engine/Container.h"
#include "engine/FrameLoop.h"
#include "engine/Wait.h"
#include "runtime/ActionExtensions.h"

namespace Fundamental::GUI {

InterstitialCard::InterstitialCard(Engine::Node& node, Engine::Text* title, Engine::Text* text, Engine::Button* skip,
                                   Engine::Text* skipLabel)
    : BaseDialog(node), _title(title), _text(text), _skip(skip), _skipLabel(skipLabel) {
    if (skip) _skipListener = skip->OnClick().Add([this] { Skip(); });
}

InterstitialCard::~InterstitialCard() {
    if (Engine::Button* skip = _skip.Get()) skip->OnClick().Remove(_skipListener);
}

void InterstitialCard::Inject(Engine::Container& container) {
    BaseDialog::Inject(container);
    // Without a frame loop _routines stays null, and OnShow allows skipping at once.
    if (auto* loop = container.TryResolve<Engine::FrameLoop>())
        _routines = std::make_unique<Engine::RoutineGroup>(loop->Routines());
}

void InterstitialCard::OnShow(const WindowArgs& args) {
    const Argument argument = ArgumentOf<Argument>(args);
    if (Engine::Text* title = _title.Get()) title->SetText(argument.title);
    if (Engine::Text* text = _text.Get()) text->SetText(argument.text);
    _closed = std::move(argument.closed);
    // Without a clock nothing would ever allow it: the card must not trap the player.
    if (!_routines) return SetCanSkip(true);
    // Locks again on every show, since an earlier one may have left skipping allowed.
    SetCanSkip(false);
    _routines->Start(AllowSkip());
}

Engine::Routine InterstitialCard::AllowSkip() {
    co_await Engine::Wait::Seconds(SKIP_AFTER);
    SetCanSkip(true);
}

void InterstitialCard::SetCanSkip(bool can) {
    // The flag is what Skip checks; disabling the button alone would not stop the back key. While
    // locked the label reads "Skip in 1", from SKIP_AFTER cut to a whole number, and it does not
    // count down.
    _canSkip = can;
    if (Engine::Button* skip = _skip.Get()) skip->SetInteractable(can);
    if (Engine::Text* label = _skipLabel.Get())
        label->SetText(can ? std::string(SKIP)
                           : std::string(SKIP) + " in " + std::to_string(static_cast<int>(SKIP_AFTER)));
}

bool InterstitialCard::Skip() {
    if (!_canSkip) return false;
    _canSkip = false;  // one close per card
    Hide({});
    return true;
}

void InterstitialCard::FinishHiding() {
    // Emptied before the call, so the callback runs once, and one that shows this card again can
    // store a new callback without losing it here.
    auto closed = std::move(_closed);
    _closed = nullptr;
    Libraries::ActionExtensions::Do(closed);
}

}  // namespace Fundamental::GUI
