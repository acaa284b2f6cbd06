#pragma once
#include <string>

#include "engine/Tween.h"
#include "engine/TweenManager.h"
#include "engine/ui/Text.h"
#include "view/listeners/BrixoListener.h"

namespace Blocks {

// Shows the score of the running game, which the game keeps itself: counts
// the text up to each new score and keeps the mode's high score as soon as
// the score passes it.
class ScoreRecorder : public Fundamental::Game::Blocks::Listeners::BrixoListener {
public:
    static constexpr float COUNT_SECONDS = 0.2f;

    ScoreRecorder(Engine::Text& txtScore, Engine::TweenManager& tweens);
    ~ScoreRecorder() override;
    ScoreRecorder(const ScoreRecorder&) = delete;
    ScoreRecorder& operator=(const ScoreRecorder&) = delete;

    void SetupGame(BrixoView& view) override;
    void OnScoreChanged(int32_t previous, int32_t score) override;

    int GetScore() const { return _score; }
    void SetScore(int score);
    // Points the rules do not give (developer hooks, tests): through the
    // game's own scoring, so it is shown and kept as play is.
    void IncrementScore(int amount);
    bool Counting() const { return animation.IsPlaying(); }

private:
    void Show(int value);
    void FinishCounting(const std::string& modeId);

    Engine::Text& _txtScore;
    Engine::TweenManager& _tweens;
    int _score = 0;
    Engine::Tween animation;
};

}  // namespace Blocks
