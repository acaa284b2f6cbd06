#pragma once
#include <functional>
#include <memory>

#include "engine/RoutineGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Text.h"
#include "gui/BaseDialog.h"

namespace Engine {
class FrameLoop;
}

namespace Fundamental::GUI {

// The house "video": a "Continue?" card that counts down five seconds with
// a progress bar. Watched to the end it closes by itself and runs
// `rewarded`, then `closed`; closed early (its button, the back key) it
// runs `closed` only. Both run once the card has gone.
class RewardedCard : public BaseDialog {
public:
    static constexpr float DURATION = 5.0f;
    static constexpr float BAR_WIDTH = 520;
    static constexpr float BAR_HEIGHT = 24;

    // Show argument 0.
    struct Argument {
        std::function<void()> rewarded;
        std::function<void()> closed;
    };

    RewardedCard(Engine::Node& node, Engine::Text* countdown, Engine::Image* progress, Engine::Button* close);
    ~RewardedCard() override;

    void Inject(Engine::Container& container) override;
    void OnShow(const WindowArgs& args) override;
    void OnBackKey() override { Close(); }
    void FinishHiding() override;

    // Leaves before the end: no reward.
    void Close();
    float Elapsed() const { return _elapsed; }
    bool Watched() const { return _watched; }

private:
    Engine::Routine Play();
    void ShowProgress();

    Engine::NodeRef<Engine::Text> _countdown;
    Engine::NodeRef<Engine::Image> _progress;
    Engine::NodeRef<Engine::Button> _close;
    Engine::Event<>::Id _closeListener = 0;
    Argument _argument;
    float _elapsed = 0;
    bool _watched = false;
    bool _closing = false;
    Engine::FrameLoop* _loop = nullptr;
    std::unique_ptr<Engine::RoutineGroup> _routines;
};

}  // namespace Fundamental::GUI
