#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "engine/ui/NodeRef.h"
#include "gui/windows/RateMeDialogBase.h"
#include "services/rateme/RateMeArgument.h"

namespace Engine {
class AppPause;
class TweenManager;
}  // namespace Engine

namespace Fundamental::GUI {
class UrlOpener;
}

namespace Blocks {

class RateMeSystem;

// "Rate Brixo": rate now opens the store page and stays up until the player
// comes back from it; coming back too soon counts as "later". Later (or the
// back key) and "no thanks" close it. The flow's end runs once it has hidden.
class RateMeDialog : public Fundamental::GUI::RateMeDialogBase {
public:
    RateMeDialog(Engine::Node& node, Engine::Button* rate, Engine::Button* later, Engine::Button* noThanks);
    ~RateMeDialog() override;

    static std::unique_ptr<Engine::Node> MakeTemplate(Engine::TweenManager& tweens,
                                                      const std::function<void(Engine::Node&)>& dress);

    void Inject(Engine::Container& container) override;
    void OnShow(const Fundamental::GUI::WindowArgs& args) override;
    void OnBackKey() override { OnClickLater(); }
    Engine::Selectable* SafeControl() const override { return _later.Get(); }
    void FinishHiding() override;

    void SetUserAction(UserAction action);
    void OnClickRate();
    void OnClickLater();
    void OnClickNoThanks();
    void CheckRateMeDone();
    // The app is back from a pause (the store page had the focus).
    void OnApplicationResume();

    std::function<void()> onAppReume;
    int64_t openUrlTime = 0;  // local ticks

private:
    void Close();

    Engine::NodeRef<Engine::Button> _rate;
    Engine::NodeRef<Engine::Button> _later;
    Engine::NodeRef<Engine::Button> _noThanks;
    Engine::Event<>::Id _listeners[3] = {0, 0, 0};
    RateMeArgument _argument;
    RateMeSystem* _system = nullptr;
    const Fundamental::GUI::UrlOpener* _opener = nullptr;
    Engine::AppPause* _pause = nullptr;
    Engine::Event<bool>::Id _pauseListener = 0;
    bool _closing = false;
};

}  // namespace Blocks
