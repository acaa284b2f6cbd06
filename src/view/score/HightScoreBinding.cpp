#include "view/score/HightScoreBinding.h"

#include "data/Data.h"
#include "data/records/UserBlocks.h"
#include "engine/Wait.h"

namespace Blocks {

HightScoreBinding::HightScoreBinding(Engine::RoutineHost& routines, Engine::TweenManager& tweens, Engine::Text& text,
                                     std::string modeId)
    : _tweens(tweens), _hightScore(&text), _modeId(std::move(modeId)), _routines(routines) {
    Show(Stored(_modeId));
    _routines.Start(Poll());
}

HightScoreBinding::~HightScoreBinding() {
    _routines.StopAll();
    _change.Kill();
}

int HightScoreBinding::Stored(const std::string& modeId) {
    const auto user = Fundamental::Data::Get<UserBlocks>();
    return user ? user->HightScore(modeId) : 0;
}

void HightScoreBinding::SetModeId(const std::string& modeId) {
    _modeId = modeId;
    // A count still running is another mode's: it must not finish on screen,
    // nor the next look count from its value.
    _change.Kill();
    hightScore = Stored(_modeId);
    Show(hightScore);
}

void HightScoreBinding::Show(int value) {
    if (Engine::Text* text = _hightScore.Get()) text->SetText(std::to_string(value));
}

Engine::Routine HightScoreBinding::Poll() {
    while (true) {
        const int stored = Stored(_modeId);
        if (stored != hightScore) {
            const int old = hightScore;
            hightScore = stored;
            _change.Kill();
            _change = _tweens
                          // In whole numbers: a float holds no score near the top of the range,
                          // and one past it does not convert back.
                          .To<int>(old, stored, _timeChange, [this](const int& value) { Show(value); })
                          .SetTarget(this);
            co_await Engine::Wait::Until([this] { return !_change.IsPlaying(); });
        }
        // A look now and then; no reason to wake a still board for it.
        co_await Engine::Wait::AtLeast(_frequency);
    }
}

}  // namespace Blocks
