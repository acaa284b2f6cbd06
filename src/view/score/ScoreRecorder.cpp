#include "view/score/ScoreRecorder.h"

#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "view/game/BrixoView.h"
#include "view/game/SetupView.h"

namespace Blocks {

ScoreRecorder::ScoreRecorder(Engine::Text& txtScore, Engine::TweenManager& tweens)
    : _txtScore(txtScore), _tweens(tweens) {}

ScoreRecorder::~ScoreRecorder() { _tweens.Kill(this); }

void ScoreRecorder::SetupGame(BrixoView& view) {
    BrixoListener::SetupGame(view);
    // A count still running belongs to the game before: let it land (and
    // keep its high score) before the new game shows its own score.
    animation.Complete();
    BrixoGame* game = Game();
    int score = game ? game->score : 0;
    // The snapshot is filled in after this notification; a snapshot the
    // setup view will refuse must not lend its score to a fresh game.
    if (const auto& backup = view.Argument.backup; backup && game) {
        std::string why;
        if (SetupView::CanRestore(*backup, *game, why)) score = backup->score;
    }
    SetScore(score);
}

void ScoreRecorder::SetScore(int score) {
    _score = score;
    Show(score);
}

void ScoreRecorder::IncrementScore(int amount) {
    if (BrixoGame* game = gameView ? Game() : nullptr) game->AddScore(amount);
}

void ScoreRecorder::OnScoreChanged(int32_t previous, int32_t score) {
    BrixoGame* game = Game();
    if (!game) return;
    const std::string modeId = game->masterMode.id;
    const int pre = previous;
    _score = score;
    Show(pre);
    animation.Complete();
    animation = _tweens.To<int>(pre, _score, COUNT_SECONDS, [this](const int& value) { Show(value); })
                    .SetTarget(this)
                    .OnComplete([this, modeId] { FinishCounting(modeId); });
}

void ScoreRecorder::Show(int value) { _txtScore.SetText(std::to_string(value)); }

void ScoreRecorder::FinishCounting(const std::string& modeId) {
    animation = {};
    // Someone else's game played back is nobody's best here.
    if (gameView && gameView->watching) return;
    auto user = Fundamental::Data::Get<UserBlocks>();
    if (!user || user->HightScore(modeId) >= _score) return;
    user->SetHightScore(modeId, _score);
    Fundamental::Data::SaveRecord<UserBlocks>();
}

}  // namespace Blocks
