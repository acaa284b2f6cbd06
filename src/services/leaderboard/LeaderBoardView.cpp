/*
 * Keeps the leaderboard on screen in step with the chosen mode and period. A choice, from Setup or
 * a drop-down, ends in Refesh, which picks the loader for that pair, starts a load if it has
 * nothing yet, and calls SetupData to redraw. A finished load comes back through OnLoadRankFinish
 * and redraws again. Two routines run beside this from Start until destruction: one fetches the
 * next page when a row has set the load-more marker, the other turns the spinner. Loaders belong
 * to the subsystem; the view only points at the current one.
 */
#include "services/leaderboard/LeaderBoardView.h"

#include <algorithm>

#include "engine/Wait.h"
#include "runtime/Runner.h"
#include "services/leaderboard/DailyChallenge.h"
#include "services/leaderboard/LeaderBoardStatus.h"
#include "services/leaderboard/RankItem.h"

namespace Fundamental {

namespace {
// An id that is not in the list gives 0, the first option.
int IndexOf(const std::vector<std::string>& ids, const std::string& id) {
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? 0 : static_cast<int>(it - ids.begin());
}
}  // namespace

LeaderBoardView::LeaderBoardView(Engine::Node& node, LeaderBoardSubSystem& subSystem, Parts viewParts,
                                 std::vector<std::string> modes, std::vector<std::string> lifeTimes)
    : Engine::Component(node),
      leaderBoardSubSystem(subSystem),
      parts(viewParts),
      modeIds(std::move(modes)),
      lifeTimeIds(std::move(lifeTimes)) {}

LeaderBoardView::~LeaderBoardView() {
    *_alive = false;
    // Both routines use this object, so they must not run on after it is gone.
    if (_watch) Libraries::Runner::StopRoutine(_watch);
    if (_spin) Libraries::Runner::StopRoutine(_spin);
}

void LeaderBoardView::Start() {
    leaderBoardSubSystem.CleanCache();
    if (parts.drMode) parts.drMode->OnValueChanged().Add([this](int) { OnDropdownChanged(); });
    if (parts.drLifeTime) parts.drLifeTime->OnValueChanged().Add([this](int) { OnDropdownChanged(); });
    if (parts.tryAgain) parts.tryAgain->OnClick().Add([this] { TryAgain(); });
    _watch = Libraries::Runner::StartRoutine(Watch());
    _spin = Libraries::Runner::StartRoutine(Spin());
}

Engine::Routine LeaderBoardView::Spin() {
    // Frames only while it shows: a board that is in asks for none.
    while (true) {
        co_await Engine::Wait::Until([this] { return parts.spinner && parts.spinner->ActiveSelf(); });
        // Six degrees a frame makes a full turn in 60 frames. The angle is not reset, so the
        // spinner resumes where it stopped.
        parts.spinner->SetRotation(parts.spinner->Rotation() + SPIN_DEGREES);
        co_await Engine::Wait::Frame();
    }
}

void LeaderBoardView::TryAgain() {
    if (!CurrentView || CurrentView->IsLoading) return;
    // Refesh loads only when the loader has no rows and is not marked complete, so it has to be
    // emptied before the board can be asked for again.
    CurrentView->CleanCache();
    Refesh(mode, lifeTime);
}

Engine::Routine LeaderBoardView::Watch() {
    // A condition, not a frame wait: a list left alone steps only for the
    // idle poll; one being scrolled steps anyway and is checked every frame.
    while (true) {
        co_await Engine::Wait::Until([this] { return CanLoadMore(); });
        // This clears the marker, which makes the condition above false again until a row sets a
        // new one.
        CheckLoadMore();
    }
}

// A load can finish after the view is destroyed. The callback holds the flag weakly and touches
// the view only if the flag still exists and is true.
LeaderBoardLoader::OnFinish LeaderBoardView::Finished() {
    std::weak_ptr<bool> alive = _alive;
    return [this, alive](LeaderBoardLoader& loader) {
        if (const auto still = alive.lock(); still && *still) OnLoadRankFinish(loader);
    };
}

bool LeaderBoardView::IsDaily(const std::string& modeId) const { return modeId == DailyChallenge::BOARD_ID; }

const std::vector<std::string>& LeaderBoardView::PeriodIds(const std::string& modeId) const {
    return IsDaily(modeId) ? dailyIds : lifeTimeIds;
}

void LeaderBoardView::ShowPeriodsOf(const std::string& modeId) {
    if (!parts.drLifeTime) return;
    // The template's captions are saved before the daily ones can replace them, so they can be put
    // back later.
    if (lifeTimeNames.empty()) lifeTimeNames = parts.drLifeTime->Options();
    const auto& names = IsDaily(modeId) ? dailyNames : lifeTimeNames;
    if (parts.drLifeTime->Options() != names) parts.drLifeTime->SetOptions(names);
}

void LeaderBoardView::Setup(const std::string& modeId, const std::string& lifeTimeId) {
    // A period of the other kind of board is that kind's first.
    const auto& periods = PeriodIds(modeId);
    // Asking for the daily board with "weekly" gives "today". For the other boards the period is
    // passed on unchanged.
    const std::string period =
        std::find(periods.begin(), periods.end(), lifeTimeId) == periods.end() && IsDaily(modeId) ? TODAY : lifeTimeId;
    if (parts.drMode) parts.drMode->SetValue(IndexOf(modeIds, modeId), false);
    // The options must be swapped before the value is set, because the index below counts in the
    // new list.
    ShowPeriodsOf(modeId);
    if (parts.drLifeTime) parts.drLifeTime->SetValue(IndexOf(periods, period), false);
    Refesh(modeId, period);
}

void LeaderBoardView::Refesh(const std::string& modeId, const std::string& lifeTimeId) {
    mode = modeId;
    lifeTime = lifeTimeId;
    // Remembered so that leaving the daily board returns to the period last used elsewhere.
    if (!IsDaily(modeId)) _otherLifeTime = lifeTimeId;
    // A marker set by the previous board's rows must not trigger a load on this one.
    _loadMore = nullptr;
    CurrentView = &leaderBoardSubSystem.Loader(mode + "_" + lifeTime);
    // A board with rows is shown from its loader without a new request, and one known to be
    // complete but empty is not asked for again.
    if (CurrentView->Total() == 0 && !CurrentView->IsGetAll) CurrentView->Load(PAGE, Finished());
    SetupData();
}

void LeaderBoardView::OnDropdownChanged() {
    // A missing drop-down or an index outside the ids keeps the current choice.
    const auto pick = [](Engine::Dropdown* drop, const std::vector<std::string>& ids, const std::string& fallback) {
        if (!drop || drop->Value() < 0 || drop->Value() >= static_cast<int>(ids.size())) return fallback;
        return ids[drop->Value()];
    };
    const std::string newMode = pick(parts.drMode, modeIds, mode);
    // Between the daily board and the others the periods change: each kind starts at its first.
    if (IsDaily(newMode) != IsDaily(mode)) return Setup(newMode, IsDaily(newMode) ? TODAY : _otherLifeTime);
    // Both modes are of the same kind here, so the drop-down's index still matches this list of
    // periods.
    const std::string newLifeTime = pick(parts.drLifeTime, PeriodIds(newMode), lifeTime);
    if (newMode != mode || newLifeTime != lifeTime) Refesh(newMode, newLifeTime);
}

void LeaderBoardView::SetupData() {
    if (!CurrentView) return;
    if (parts.scrollView) {
        parts.scrollView->SetRowCount(CurrentView->Total());
        parts.scrollView->ReloadData();
    }
    LeaderBoardStatus::Board board;
    board.loading = CurrentView->IsLoading;
    board.away = CurrentView->Away();
    // Being away takes precedence: the error text is passed on only when the board is not away.
    if (CurrentView->IsError && !board.away) board.error = CurrentView->errorText;
    board.empty = CurrentView->ranks.empty();
    board.verified = CurrentView->userRank;
    board.unverified = CurrentView->unverifiedRank;
    const auto shown = LeaderBoardStatus::Of(board, LeaderBoardStatus::LocalOf(mode, PendingBest()));
    if (parts.userRank) parts.userRank->Setup(shown.row, true, false);
    if (parts.status) {
        parts.status->SetText(shown.text);
        parts.status->SetActive(!shown.text.empty());
    }
    if (parts.tryAgain) parts.tryAgain->SetActive(CurrentView->IsError);
    // Only a first page shows the spinner; while later pages load, the rows already there stay in
    // view.
    if (parts.spinner) parts.spinner->SetActive(CurrentView->IsLoading && CurrentView->ranks.empty());
}

// The highest score among matching entries: 300 and 450 waiting give 450, none gives no value.
// Held games count too, since only the mode is compared.
std::optional<int32_t> LeaderBoardView::PendingBest() const {
    std::optional<int32_t> best;
    for (const auto& entry : leaderBoardSubSystem.Pending().Entries()) {
        // Any game waiting changes the total; a mode's board waits for its own.
        if (mode != LeaderBoardSubSystem::TOTAL_ID && entry.game.mode != mode) continue;
        if (!best || entry.game.score > *best) best = entry.game.score;
    }
    return best;
}

void LeaderBoardView::OnLoadRankFinish(LeaderBoardLoader& loader) {
    // A page for a board the player has since left causes no redraw.
    if (&loader == CurrentView) SetupData();
}

bool LeaderBoardView::CanLoadMore() const {
    // An error stops automatic paging, so a failing board is not asked again and again; TryAgain
    // is the way on.
    return CurrentView && !CurrentView->IsLoading && !CurrentView->IsError && !CurrentView->IsGetAll && _loadMore;
}

void LeaderBoardView::CheckLoadMore() {
    if (!CanLoadMore()) return;
    // Cleared before the load so that one marker fetches one page; the redraw below may let a row
    // set it anew.
    _loadMore = nullptr;
    CurrentView->Load(PAGE, Finished());
    SetupData();
}

}  // namespace Fundamental
