/*
 * Keeps the bomb views in step with the game's list of bombs, matching the two through
 * PlaceBoomView::Shows. New bombs get a view from the pool, views whose bomb is gone return to it,
 * and the rest take over the bomb's current data. The game is asked for anew on each use, so
 * nothing here points to an old one. The routines are separate steps, and their order is up to
 * whoever starts them.
 */
#include "view/game/BoomModuleView.h"

#include <algorithm>
#include <memory>

#include "engine/Wait.h"
#include "engine/ui/Template.h"
#include "game/flow/BrixoGame.h"
#include "view/game/BrixoView.h"

namespace Blocks {

BoomModuleView::BoomModuleView(BrixoView& view, Engine::Node& layer, Engine::Text* counter)
    : gameView(view), _layer(layer), _counter(counter), _routines(view.Loop().Routines()) {
    Engine::Node& poolNode = _layer.AddChild<Engine::Node>("BoomPool");
    // Holds the pool and stays inactive; a view taken from the pool is moved out of it to
    // `_layer`.
    poolNode.SetActive(false);
    Engine::TweenManager* tweens = &view.Loop().Tweens();
    auto item = std::make_shared<const Engine::Template>("PlaceBoomView", [tweens]() -> std::unique_ptr<Engine::Node> {
        return std::make_unique<PlaceBoomView>(*tweens);
    });
    placeBoomPool = &poolNode.AddComponent<Fundamental::GUI::Pool<PlaceBoomView>>(item, 2);
}

BrixoGame* BoomModuleView::Game() const { return gameView.Game(); }

const std::vector<Boom::PlaceBoom>* BoomModuleView::PlaceBooms() const {
    BrixoGame* game = Game();
    return game ? &game->boomModule.placeBooms : nullptr;
}

// Returns copies, so the result stays valid when the game's list changes.
std::vector<Boom::PlaceBoom> BoomModuleView::FindNewPlaceBooms() const {
    std::vector<Boom::PlaceBoom> found;
    if (const auto* booms = PlaceBooms()) {
        for (const Boom::PlaceBoom& boom : *booms) {
            const bool shown = std::any_of(placeBoomViews.begin(), placeBoomViews.end(),
                                           [&](const PlaceBoomView* v) { return v->Shows(boom); });
            if (!shown) found.push_back(boom);
        }
    }
    return found;
}

std::vector<PlaceBoomView*> BoomModuleView::FindRemovedBooms() const {
    std::vector<PlaceBoomView*> removed;
    const auto* booms = PlaceBooms();
    for (PlaceBoomView* view : placeBoomViews) {
        // With no game there is no list, so every view counts as removed.
        const bool kept = booms && std::any_of(booms->begin(), booms->end(),
                                               [&](const Boom::PlaceBoom& b) { return view->Shows(b); });
        if (!kept) removed.push_back(view);
    }
    return removed;
}

PlaceBoomView* BoomModuleView::ViewAt(int x, int y) const {
    for (PlaceBoomView* view : placeBoomViews)
        if (view->Model().posX == x && view->Model().posY == y) return view;
    return nullptr;
}

Engine::Routine BoomModuleView::AnimPlaceNewBoom() {
    BlockView& board = *gameView.board;
    for (const Boom::PlaceBoom& boom : FindNewPlaceBooms()) {
        // A bomb outside the board shown is skipped without a view, so the next call finds it as
        // new again.
        if (!board.blocks || boom.posX >= board.Width() || boom.posY >= board.Height()) continue;
        PlaceBoomView* view = placeBoomPool->Pop();
        if (!view) break;
        view->SetParent(_layer);
        view->Setup(boom, board.ViewAt(boom.posX, boom.posY));
        placeBoomViews.push_back(view);
    }
    UpdateCounter();
    co_await Engine::Wait::Frame();
}

Engine::Routine BoomModuleView::AnimRemoveBoom() {
    // Collected first, because the loop below erases from the list that the search walks.
    const std::vector<PlaceBoomView*> removed = FindRemovedBooms();
    if (removed.empty()) co_return;
    for (PlaceBoomView* view : removed) {
        std::erase(placeBoomViews, view);
        placeBoomPool->Push(*view);
    }
    co_await Engine::Wait::Frame();
}

Engine::Routine BoomModuleView::AnimChangeRemainTimes() {
    if (const auto* booms = PlaceBooms()) {
        for (PlaceBoomView* view : placeBoomViews) {
            const auto it =
                std::find_if(booms->begin(), booms->end(), [&](const Boom::PlaceBoom& b) { return view->Shows(b); });
            // The match is made against the old model before it is replaced. A view whose bomb is
            // gone keeps its model until AnimRemoveBoom takes it away.
            if (it != booms->end()) view->SetModel(*it);
            view->UpdateRemainTimes();
            // A bomb that went off with the others but was kept by a revive
            // still counts: show it again.
            if (view->animator->IsInState(PlaceBoomView::EXPLODED))
                view->animator->SetTrigger(PlaceBoomView::ANIM_IDLE);
        }
    }
    UpdateCounter();
    co_await Engine::Wait::Frame();
}

Engine::Routine BoomModuleView::AnimExplodeBoom() {
    std::vector<PlaceBoomView*> expired, others;
    // With 0, 3 and -1 turns left, the first and third bombs go off now and the second follows
    // after EXPLODE_GAP.
    for (PlaceBoomView* view : placeBoomViews) (view->Model().remainTimes <= 0 ? expired : others).push_back(view);
    for (PlaceBoomView* view : expired) view->AnimExplore();
    co_await Engine::Wait::Seconds(EXPLODE_GAP);
    for (PlaceBoomView* view : others) view->AnimExplore();
}

// Clears at once, without a routine and whatever the game's list holds.
void BoomModuleView::RemoveAllBoom() {
    for (PlaceBoomView* view : placeBoomViews) placeBoomPool->Push(*view);
    placeBoomViews.clear();
    UpdateCounter();
}

void BoomModuleView::UpdateCounter() {
    BrixoGame* game = Game();
    if (!_counter || !game) return;
    _counter->SetText(std::to_string(std::max(0, game->boomModule.remainSpawn)));
}

}  // namespace Blocks
