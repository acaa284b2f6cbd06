#pragma once
#include <optional>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Text.h"
#include "services/leaderboard/RankingModel.h"

namespace Fundamental {

class LeaderBoardView;

// One row of the leaderboard list (or the pinned row of the player): rank,
// name and score on a backdrop, a medal for the first three, or a loading
// line while more rows are on their way.
class RankItem : public Engine::Component {
public:
    struct Parts {
        Engine::Image* even = nullptr;
        Engine::Image* odd = nullptr;
        Engine::Image* userRank = nullptr;
        Engine::Text* txtUserName = nullptr;
        Engine::Text* txtScore = nullptr;
        Engine::Text* txtRank = nullptr;
        std::vector<Engine::Node*> rankIcons;  // icon i is shown for rank i + 1
        Engine::Node* goLoadMore = nullptr;
        Engine::Node* goLoading = nullptr;
        Engine::Node* goRank = nullptr;
        Engine::Button* watch = nullptr;  // shown when the row names its game
    };

    RankItem(Engine::Node& node, LeaderBoardView* view, Parts parts);
    ~RankItem() override;
    RankItem(const RankItem&) = delete;
    RankItem& operator=(const RankItem&) = delete;

    // Binds the row to an index of the view's current loader (the scroll
    // list calls this); the last row asks the view for more.
    void Reload(int index);
    void Setup(const std::optional<RankingModel>& rankData, bool isUserRank, bool isEven);

    // The row shown, to watch its game.
    const std::optional<RankingModel>& Row() const { return _row; }

    LeaderBoardView* leaderBoard;
    Parts parts;

private:
    std::optional<RankingModel> _row;
    // The button may go before this component when the row's node goes.
    Engine::NodeRef<Engine::Button> _watch;
    Engine::Event<>::Id _watchClick = 0;
};

}  // namespace Fundamental
