#pragma once
#include <vector>

#include "engine/RoutineGroup.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/board/PlaceBoom.h"
#include "gui/widgets/Pool.h"
#include "view/game/PlaceBoomView.h"

namespace Blocks {

class BrixoGame;
class BrixoView;

// The bombs on the board: one view per bomb of the game, matched against
// the game's list, plus the counter of turns to the next bomb. Holds no
// rules; its animations are routines other views start or wait for.
class BoomModuleView {
public:
    static constexpr float EXPLODE_GAP = 1;  // seconds between expired and other bombs

    // The views live under `layer` (drawn over the board); `counter`, if
    // given, shows the turns left until the next bomb.
    BoomModuleView(BrixoView& gameView, Engine::Node& layer, Engine::Text* counter = nullptr);
    BoomModuleView(const BoomModuleView&) = delete;
    BoomModuleView& operator=(const BoomModuleView&) = delete;

    Engine::Routine AnimPlaceNewBoom();
    Engine::Routine AnimRemoveBoom();
    Engine::Routine AnimChangeRemainTimes();
    Engine::Routine AnimExplodeBoom();
    // The same, left to run by themselves.
    void StartPlaceNewBoom() { _routines.Start(AnimPlaceNewBoom()); }
    void StartRemoveBoom() { _routines.Start(AnimRemoveBoom()); }

    void RemoveAllBoom();
    std::vector<Boom::PlaceBoom> FindNewPlaceBooms() const;
    std::vector<PlaceBoomView*> FindRemovedBooms() const;

    const std::vector<PlaceBoomView*>& PlaceBoomViews() const { return placeBoomViews; }
    // The view of the bomb on cell (x, y), or null.
    PlaceBoomView* ViewAt(int x, int y) const;
    void ForgetGame() { _routines.StopAll(); }
    // Placements left before the next bomb, never below 0.
    void UpdateCounter();

private:
    const std::vector<Boom::PlaceBoom>* PlaceBooms() const;
    BrixoGame* Game() const;

    BrixoView& gameView;
    Engine::Node& _layer;
    Engine::Text* _counter;
    Fundamental::GUI::Pool<PlaceBoomView>* placeBoomPool = nullptr;
    std::vector<PlaceBoomView*> placeBoomViews;
    Engine::RoutineGroup _routines;
};

}  // namespace Blocks
