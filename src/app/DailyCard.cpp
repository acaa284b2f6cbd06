/*
 * Builds the daily card and keeps its texts in step with the challenge model. ShownFor turns the
 * model into a plain Shown value, Refresh draws that value and remembers it, and Follow waits
 * until a fresh value differs from the remembered one. A click takes the other path: PlayArgument
 * picks the game from the model's phase at that moment, and OnClickPlay passes it to the open
 * callback. Until Inject has supplied the model, the card shows its offline state.
 */
#include "app/DailyCard.h"

#include "app/ScreenKit.h"
#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "engine/Container.h"
#include "engine/Wait.h"
#include "services/leaderboard/DailyChallenge.h"
#include "view/theme/ColorThemeListener.h"

namespace App {

namespace {

using Engine::Color;
using Phase = Fundamental::DailyChallenge::Phase;

// A blue a shade off the page by day, a deep one at night: the card reads
// apart from the white mode rows on both.
const Color CARD_DAY = Color::FromBytes(0xD6, 0xE4, 0xFF);
const Color CARD_NIGHT = Color::FromBytes(0x2E, 0x48, 0x6E);
const Color INK_NIGHT = Color::FromBytes(0xF2, 0xF5, 0xFA);
const Color MUTED_DAY = Color::FromBytes(0x3E, 0x4A, 0x5E);
const Color MUTED_NIGHT = Color::FromBytes(0xB8, 0xC6, 0xDA);

constexpr const char* DOT = " \u00b7 ";

// Puts the dot only between two texts that are both there: "1200" and "" give "1200", and two
// empty texts give an empty one.
std::string Joined(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + DOT + b;
}

// The day's attempt has a saved game to go on with.
bool Saved(const std::string& gameId) {
    const auto user = Fundamental::Data::Get<Blocks::UserBlocks>();
    // An empty game id never matches, so a saved game without an id is not taken for the day's
    // attempt.
    return user && user->backupGame && !gameId.empty() && user->backupGame->gameId == gameId;
}

}  // namespace

DailyCard::DailyCard(Engine::Node& node, Engine::RoutineHost& routines, Parts parts)
    : Engine::Component(node), _parts(parts), _routines(routines) {
    if (_parts.play) _click = _parts.play->OnClick().Add([this] { OnClickPlay(); });
}

DailyCard& DailyCard::Build(Engine::Node& parent, Engine::FrameLoop& loop, Blocks::ThemeSystem& themes,
                            Engine::Vector3 at) {
    auto& card = parent.AddChild<Engine::Button>("Daily");
    card.SetSize({WIDTH, HEIGHT});
    card.SetCornerRadius(ScreenKit::CORNER);
    card.SetInteractable(false);
    card.SetLocalPosition(at);
    card.AddComponent<Blocks::ColorThemeListener>(themes, CARD_DAY, CARD_NIGHT);
    const auto text = [&](const char* name, float size, float y, Color day, Color night) -> Engine::Text& {
        // The position is the label's centre, so half the width is added to the left edge: -288 +
        // 416 / 2 = -80. The text then runs from -288 to 128.
        auto& label = ScreenKit::AddText(card, name, "", size, {TEXT_WIDTH, size + 8}, {TEXT_X + TEXT_WIDTH / 2, y, 0});
        label.SetAlignment(Engine::Text::Align::Left);
        label.SetRaycastTarget(false);
        label.AddComponent<Blocks::ColorThemeListener>(themes, day, night);
        return label;
    };
    Parts parts;
    parts.title = &text("Title", TITLE_SIZE, TITLE_Y, ScreenKit::INK, INK_NIGHT);
    parts.line = &text("Line", LINE_SIZE, LINE_Y, ScreenKit::INK, INK_NIGHT);
    parts.detail = &text("Detail", DETAIL_SIZE, DETAIL_Y, MUTED_DAY, MUTED_NIGHT);
    // Centred at 316 - 80 - 20 = 216, the button spans 136 to 296: 8 units clear of the text and
    // 20 from the card's right edge.
    parts.play = &ScreenKit::AddButton(card, "Play", "Play", {PLAY_WIDTH, PLAY_HEIGHT},
                                       {WIDTH / 2 - PLAY_WIDTH / 2 - 20, 0, 0}, true);
    if (auto* caption = parts.play->FindAs<Engine::Text>("Label")) caption->SetFontSize(PLAY_TEXT_SIZE);
    auto& component = card.AddComponent<DailyCard>(loop.Routines(), parts);
    // Gives the card its offline texts, since the model arrives later through Inject.
    component.Refresh();
    return component;
}

void DailyCard::Inject(Engine::Container& container) {
    _daily = container.TryResolve<Fundamental::DailyChallenge>();
    Refresh();
    // Stopping first keeps a single Follow running if Inject is called again.
    _routines.StopAll();
    _routines.Start(Follow());
}

Engine::Routine DailyCard::Follow() {
    while (true) {
        // Compares every field of Shown, so a change in one text or in playable is enough. Refresh
        // then stores the new value, which makes the condition false again.
        co_await Engine::Wait::Until([this] { return ShownFor(_daily) != _shown; });
        Refresh();
    }
}

DailyCard::Shown DailyCard::ShownFor(const Fundamental::DailyChallenge* daily) {
    using Fundamental::DailyChallenge;
    Shown shown;
    shown.title = "Daily challenge";
    // A missing model counts as offline.
    const Phase phase = daily ? daily->CurrentPhase() : Phase::Offline;
    if (phase == Phase::Offline || phase == Phase::Loading) {
        shown.line = phase == Phase::Offline ? OFFLINE_TEXT : LOADING_TEXT;
        // Playable stays false and the button text empty, which makes Refresh hide the button.
        return shown;
    }
    const auto& answer = daily->Today()->answer;
    shown.title += DOT + DailyChallenge::ModeName(answer.mode);
    shown.playable = true;
    if (phase == Phase::Open) {
        shown.line = "One try today";
        shown.detail = daily->StreakText();
        shown.button = Saved(answer.gameId) ? "Resume" : "Play";
        return shown;
    }
    const auto score = daily->Score();
    // The score may be missing; the line is then the rank text alone.
    shown.line = Joined(score ? std::to_string(*score) : std::string(), daily->RankText());
    shown.detail = Joined(daily->StreakText(), daily->NextText());
    shown.button = "Practice";
    return shown;
}

void DailyCard::Refresh() {
    _shown = ShownFor(_daily);
    if (_parts.title) _parts.title->SetText(_shown.title);
    if (_parts.line) _parts.line->SetText(_shown.line);
    if (_parts.detail) _parts.detail->SetText(_shown.detail);
    if (Engine::Button* play = _parts.play) {
        // Touches the active state only when it changes, as Refresh also runs for changes of text
        // alone.
        if (play->ActiveSelf() != _shown.playable) play->SetActive(_shown.playable);
        if (auto* label = play->FindAs<Engine::Text>("Label")) label->SetText(_shown.button);
    }
}

// Reads the model afresh instead of _shown, so the game fits the phase at the click even if the
// card has not been redrawn yet.
std::optional<Blocks::GameArgument> DailyCard::PlayArgument() const {
    if (!_daily) return std::nullopt;
    const Phase phase = _daily->CurrentPhase();
    const Fundamental::DailyChallenge::Day* day = _daily->Today();
    if (!day || phase == Phase::Offline || phase == Phase::Loading) return std::nullopt;
    const auto& answer = day->answer;
    // Practice takes the day's mode and seed but an empty game id, so it cannot be matched to the
    // attempt or to its saved game.
    if (phase != Phase::Open) return Blocks::GameArgument::DailyGame(answer.mode, {"", answer.seed, true});
    std::optional<Blocks::BrixoGame::RawData> backup;
    // Saved has just found both the record and its backup, so the pointer needs no second test.
    if (Saved(answer.gameId)) backup = Fundamental::Data::Get<Blocks::UserBlocks>()->backupGame;
    return Blocks::GameArgument::DailyGame(answer.mode, {answer.gameId, answer.seed, false}, backup);
}

void DailyCard::OnClickPlay() {
    const auto argument = PlayArgument();
    // Tested before BeginAttempt, so no attempt is begun when there is no callback to open it.
    if (!argument || !open) return;
    // Only a fresh attempt begins here: practice does not count, and one with a backup is being
    // resumed.
    if (!argument->Practice() && !argument->backup && _daily) _daily->BeginAttempt();
    open(*argument);
}

}  // namespace App
