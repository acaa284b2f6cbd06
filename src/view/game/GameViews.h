#pragma once
#include <memory>

#include "engine/ui/NodeRef.h"
#include "engine/ui/Text.h"
#include "view/game/GameLayout.h"

namespace Blocks {

class AnimText;
class BoomModuleView;
class BrixoView;
class CleanUpView;
class ModeNameLabel;
class ReviveView;
class ScoreRecorder;

// What a game scene adds to its game view for scoring, clean-ups, bombs and
// the end: the score text and its recorder, the bomb layer and counter, the
// praise label, the clean-up view, the end notice and the revive view, all
// wired to the view. Dropping the returned object takes them off the view
// again; drop it before the view.
class GameViews {
public:
    // Portrait layout, design units (origin at the screen centre, y up).
    static constexpr float SCORE_Y = 470;
    static constexpr float SCORE_SIZE = 56;
    static constexpr float PRAISE_Y = 110;
    static constexpr float BOMB_COUNTER_X = 260;
    static constexpr float BOMB_LABEL_DY = 34;  // the label above the counter
    static constexpr float BOMB_COUNTER_DY = -10;
    static constexpr float BOMB_LABEL_SIZE = 22;
    static constexpr float BOMB_COUNTER_SIZE = 40;
    static constexpr float MODE_NAME_WIDTH = 200;
    static constexpr float MODE_NAME_HEIGHT = 48;
    static constexpr float MODE_NAME_SIZE = 30;
    static constexpr float NOTICE_WIDTH = 540;
    static constexpr float NOTICE_HEIGHT = 130;
    static constexpr float NOTICE_CORNER = 24;
    static constexpr float NOTICE_TEXT_SIZE = 44;
    static constexpr float NOTICE_SECONDS = 0.35f;

    static std::unique_ptr<GameViews> Attach(BrixoView& view);
    explicit GameViews(BrixoView& view);  // Attach is the way in
    ~GameViews();
    GameViews(const GameViews&) = delete;
    GameViews& operator=(const GameViews&) = delete;

    // The score row, the praise and the end notice go to their places in
    // `layout`; the bomb layer moves with the board, so laid bombs stay on
    // their cells.
    void ApplyLayout(const GameLayout& layout);

    ScoreRecorder& Score() const { return *_score; }
    BoomModuleView& Booms() const { return *_booms; }
    CleanUpView& CleanUp() const { return *_cleanUp; }
    ReviveView& Revive() const { return *_revive; }
    Engine::Node& Notice() const { return *_notice; }
    Engine::Text& ScoreText() const { return *_txtScore; }
    Engine::Text& BombCounter() const { return *_txtBombCounter; }
    Engine::Text& ModeName() const { return *_txtModeName; }
    AnimText& Praise() const { return *_praise; }
    Engine::Node& BombLayer() const { return *_bombLayer; }

private:
    BrixoView& _view;
    Engine::NodeRef<Engine::Text> _txtScore;
    Engine::NodeRef<Engine::Text> _txtBombCounter;
    Engine::NodeRef<Engine::Text> _txtBombLabel;
    Engine::NodeRef<Engine::Text> _txtModeName;
    Engine::NodeRef<Engine::Node> _bombLayer;
    Engine::NodeRef<AnimText> _praise;
    Engine::NodeRef<Engine::Node> _notice;
    std::unique_ptr<BoomModuleView> _booms;
    std::unique_ptr<ScoreRecorder> _score;
    std::unique_ptr<ModeNameLabel> _modeName;
    std::unique_ptr<CleanUpView> _cleanUp;
    std::unique_ptr<ReviveView> _revive;
};

}  // namespace Blocks
