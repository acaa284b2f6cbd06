#pragma once
#include <functional>
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/NodeRef.h"
#include "gui/windows/EnjoyingDialogBase.h"
#include "services/rateme/RateMeArgument.h"

namespace Engine {
class TweenManager;
}

namespace Blocks {

class RateMeSystem;

// "Enjoying Brixo?": yes leads on to the rating dialog, no (or the back
// key) ends the flow and is not asked again in this version.
class EnjoyingDialog : public Fundamental::GUI::EnjoyingDialogBase {
public:
    EnjoyingDialog(Engine::Node& node, Engine::Button* greate, Engine::Button* notGreate);
    ~EnjoyingDialog() override;

    static std::unique_ptr<Engine::Node> MakeTemplate(Engine::TweenManager& tweens,
                                                      const std::function<void(Engine::Node&)>& dress);

    void Inject(Engine::Container& container) override;
    void OnShow(const Fundamental::GUI::WindowArgs& args) override;
    void OnBackKey() override { OnClickNotGreate(); }
    void FinishHiding() override;

    void OnClickGreate();
    void OnClickNotGreate();

    // Runs once the dialog has finished hiding.
    std::function<void()> onHideFinish;

private:
    Engine::NodeRef<Engine::Button> _greate;
    Engine::NodeRef<Engine::Button> _notGreate;
    Engine::Event<>::Id _greateListener = 0;
    Engine::Event<>::Id _notGreateListener = 0;
    RateMeArgument _argument;
    RateMeSystem* _system = nullptr;
    bool _answered = false;
};

}  // namespace Blocks
