#pragma once
#include "engine/ui/Node.h"
#include "gui/BaseScene.h"

namespace Fundamental::GUI {

// The scene in which games are played. The game itself (its view and
// listeners) lives above this layer: the app registers a window derived
// from this one, with its own template, at this path.
class GameWindowBase : public BaseScene {
public:
    // The node of the template under which the game view is built.
    static constexpr const char* GAME_VIEW = "GameView";

    using BaseScene::BaseScene;

    // The template's game-view node, or the window's own node without one.
    Engine::Node& GameViewNode() const {
        Engine::Node* node = GetNode().Find(GAME_VIEW);
        return node ? *node : GetNode();
    }
};

}  // namespace Fundamental::GUI
