/*
 * Fills the finish dialog's daily part. Show decides whether the ended game was practice, the
 * day's attempt or neither, and sets the two flags that the other methods read. For an attempt it
 * also starts Follow, which rewrites the line whenever the model's text changes. Inject must come
 * before Show, since without the model no game is recognised as an attempt.
 */
#include "app/DailyFinish.h"

#include "app/ScreenKit.h"
#include "engine/Clipboard.h"
#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/Wait.h"
#include "services/leaderboard/DailyChallenge.h"

namespace App {

DailyFinish::DailyFinish(Engine::Node& node, Engine::RoutineHost& routines, Parts parts)
    : Engine::Component(node), _parts(parts), _routines(routines) {
    if (_parts.copy) _parts.copy->OnClick().Add([this] { CopyResult(); });
}

DailyFinish& DailyFinish::Build(Engine::Node& parent, Engine::FrameLoop& loop, Engine::Vector3 lineAt,
                                Engine::Vector3 buttonAt, Engine::Vector2 buttonSize) {
    auto& part = parent.AddChild<Engine::Node>("Daily");
    Parts parts;
    parts.line =
        &ScreenKit::AddText(part, "TxtDaily", "", ScreenKit::BODY_SIZE, {560, 44}, lineAt, ScreenKit::MUTED_INK);
    parts.copy = &ScreenKit::AddButton(part, "CopyResult", COPY, buttonSize, buttonAt, false);
    auto& component = part.AddComponent<DailyFinish>(loop.Routines(), parts);
    // Stays hidden until Show finds a game that belongs to the day.
    part.SetActive(false);
    return component;
}

void DailyFinish::Inject(Engine::Container& container) {
    _daily = container.TryResolve<Fundamental::DailyChallenge>();
    _clipboard = container.TryResolve<Engine::Clipboard>();
}

std::string DailyFinish::LineFor(const Fundamental::DailyChallenge& daily) {
    std::string line = daily.RankText();
    if (const std::string streak = daily.StreakText(); !streak.empty())
        line += (line.empty() ? "" : " \u00b7 ") + streak;
    // Capitalises the first letter, whichever text supplied it: 'r' is 114, and 114 - 97 + 65 = 82
    // is 'R'. Digits and bytes outside a to z stay as they are.
    if (!line.empty() && line[0] >= 'a' && line[0] <= 'z') line[0] = static_cast<char>(line[0] - 'a' + 'A');
    return line;
}

std::string DailyFinish::Current() const {
    if (_practice) return PRACTICE_TEXT;
    return _daily ? LineFor(*_daily) : std::string();
}

bool DailyFinish::Show(const Blocks::GameArgument& argument, const std::string& gameId) {
    // Ends the Follow of the previous game first; otherwise it would go on rewriting the line
    // after a practice game or run beside a new one.
    _routines.StopAll();
    _practice = argument.Practice();
    // Practice is ruled out first, so the two flags are never both true.
    _attempt = !_practice && _daily && _daily->IsAttempt(gameId);
    const bool shown = _practice || _attempt;
    if (GetNode().ActiveSelf() != shown) GetNode().SetActive(shown);
    if (!shown) return false;
    if (_parts.copy) {
        _parts.copy->SetActive(_attempt);
        // Puts the caption back, as an earlier CopyResult may have left it at "Copied".
        if (auto* label = _parts.copy->FindAs<Engine::Text>("Label")) label->SetText(COPY);
    }
    if (_parts.line) _parts.line->SetText(Current());
    // The rank comes with the report's answer, maybe while the dialog is up.
    if (_attempt) _routines.Start(Follow());
    return true;
}

Engine::Routine DailyFinish::Follow() {
    while (true) {
        // With no line the condition stays false, so the routine just waits and the write below
        // never meets a null pointer.
        co_await Engine::Wait::Until([this] { return _parts.line && _parts.line->GetText() != Current(); });
        _parts.line->SetText(Current());
    }
}

void DailyFinish::CopyResult() {
    if (!_attempt || !_daily || !_clipboard) return;
    const std::string text = _daily->ResultText();
    // The caption changes only after the clipboard took the text, so a failed copy still reads
    // "Copy result".
    if (!_clipboard->SetText(text)) return;
    Engine::Log::Info("Copied to the clipboard: " + text);
    if (auto* label = _parts.copy ? _parts.copy->FindAs<Engine::Text>("Label") : nullptr) label->SetText(COPIED);
}

}  // namespace App
