/*
 * Binds one row of the list to data and decides which of its nodes are visible. Reload takes an
 * index into the view's current loader and either shows the loading line or passes the loaded row
 * to Setup, which sets texts, backdrop and medal and keeps a copy in _row. The click handler reads
 * _row when it fires, so a rebound row acts on its latest data.
 */
#include "services/leaderboard/RankItem.h"

#include "services/leaderboard/LeaderBoardView.h"

namespace Fundamental {

namespace {
void Show(Engine::Node* node, bool on) {
    if (node && node->ActiveSelf() != on) node->SetActive(on);
}
}  // namespace

RankItem::RankItem(Engine::Node& node, LeaderBoardView* view, Parts given)
    : Engine::Component(node), leaderBoard(view), parts(std::move(given)) {
    _watch = Engine::NodeRef<Engine::Button>(parts.watch);
    if (parts.watch)
        _watchClick = parts.watch->OnClick().Add([this] {
            if (leaderBoard && leaderBoard->watchRow && _row && !_row->gameId.empty()) leaderBoard->watchRow(*_row);
        });
}

RankItem::~RankItem() {
    // The handler captures this, so it must not outlive the component. _watch is asked instead of
    // parts.watch, a raw pointer that would dangle if the button went first.
    if (Engine::Button* watch = _watch.Get()) watch->OnClick().Remove(_watchClick);
}

void RankItem::Reload(int index) {
    if (!leaderBoard || !leaderBoard->CurrentView) return;
    LeaderBoardLoader& loader = *leaderBoard->CurrentView;
    if (index >= loader.Total()) return;
    // With a total of 20, index 19 makes this row the marker. Rebound to 5, it clears the marker
    // only if it still holds it, so another row's claim survives.
    if (index >= loader.Total() - 1) leaderBoard->SetLoadMoreMarker(this);
    else if (leaderBoard->LoadMoreMarker() == this) leaderBoard->SetLoadMoreMarker(nullptr);
    const bool hasRow = index < static_cast<int>(loader.ranks.size());
    if ((loader.IsLoading && index >= loader.Total() - 1) || !hasRow) {
        Show(parts.goLoading, true);
        Show(parts.goRank, false);
        Show(parts.even, index % 2 == 0);
        Show(parts.odd, index % 2 != 0);
        Show(parts.userRank, false);
        Show(parts.watch, false);
        // With no row held, a click does nothing and Row() is empty.
        _row.reset();
        return;
    }
    const RankingModel& row = loader.ranks[index];
    const bool mine = loader.userRank && loader.userRank->userId == row.userId && !row.userId.empty();
    Setup(row, mine, index % 2 == 0);
}

void RankItem::Setup(const std::optional<RankingModel>& rankData, bool isUserRank, bool isEven) {
    Show(parts.goLoading, false);
    Show(parts.goRank, true);
    Show(parts.even, isEven && !isUserRank);
    Show(parts.odd, !isEven && !isUserRank);
    Show(parts.userRank, isUserRank);
    _row = rankData;
    // Every game on a verified board can be watched; the pinned row of the player's own too.
    Show(parts.watch, rankData && !rankData->gameId.empty() && leaderBoard && leaderBoard->watchRow);
    const std::string name = rankData ? rankData->userName : std::string();
    if (parts.txtUserName) parts.txtUserName->SetText(!name.empty() ? name : isUserRank ? "You" : "Guest");
    if (parts.txtScore)
        parts.txtScore->SetText(rankData && rankData->score > 0 ? std::to_string(rankData->score) : "---");
    if (parts.txtRank) parts.txtRank->SetText(rankData && rankData->rank >= 0 ? std::to_string(rankData->rank) : "---");
    // No data gives -1, which matches no icon. With three icons, rank 2 lights icon 1 and hides
    // the number; rank 4 lights none and keeps it.
    const int rank = rankData ? rankData->rank : -1;
    for (std::size_t i = 0; i < parts.rankIcons.size(); ++i) Show(parts.rankIcons[i], rank == static_cast<int>(i) + 1);
    // A medal stands in for the number.
    if (parts.txtRank && rank >= 1 && rank <= static_cast<int>(parts.rankIcons.size())) Show(parts.txtRank, false);
    else Show(parts.txtRank, true);
}

}  // namespace Fundamental
