#pragma once
#include <functional>
#include <memory>

#include "engine/RoutineGroup.h"
#include "engine/RoutineHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Text.h"
#include "gui/windows/ReviveDialogBase.h"

namespace Engine {
class FrameLoop;
class TweenManager;
}  // namespace Engine

namespace Fundamental::Ads {
class Ads;
}

namespace App {

// The offer to go on with a lost game for a rewarded video. The offer
// stands `remainSecond` seconds; running out, "No thanks", the back key or
// a video closed early decline it, a video watched to its end revives.
// Whichever answer it is runs once the dialog has hidden, and only once.
class ReviveDialog : public Fundamental::GUI::ReviveDialogBase {
public:
    static constexpr float REMAIN_SECONDS = 5;
    static constexpr float BUTTON_CHECK_SECONDS = 1;

    ReviveDialog(Engine::Node& node, Engine::Button* btnWatchAd, Engine::Text* remainText, Engine::Button* btnNoThanks);
    ~ReviveDialog() override;

    // A fresh copy of the dialog; `dress` (the themes) sees it first.
    static std::unique_ptr<Engine::Node> MakeTemplate(Engine::TweenManager& tweens,
                                                      const std::function<void(Engine::Node&)>& dress);

    void Inject(Engine::Container& container) override;
    void OnShow(const Fundamental::GUI::WindowArgs& args) override;
    // The countdown starts here, once the offer is whole on the screen.
    void FinishShowing() override;
    void OnBackKey() override { OnCancle(); }
    // Watching keeps the game; "No thanks" ends it.
    Engine::Selectable* SafeControl() const override { return btnWatchAd.Get(); }
    void FinishHiding() override;

    void OnClickWatchAnAd();
    void Revive();
    void OnCancle();

    Engine::NodeRef<Engine::Button> btnWatchAd;
    float remainSecond = REMAIN_SECONDS;
    Engine::NodeRef<Engine::Text> remainText;
    Fundamental::Ads::Ads* ads = nullptr;
    Engine::RoutineHandle remainRoutine;

private:
    Engine::Routine ButtonRoutine();
    Engine::Routine RemainRoutine();
    void Answer(std::function<void()> action);
    void ShowRemain();
    int Shown() const;  // the whole seconds the countdown shows

    Engine::NodeRef<Engine::Button> _btnNoThanks;
    Engine::Event<>::Id _watchListener = 0;
    Engine::Event<>::Id _noThanksListener = 0;
    Argument _argument;
    std::function<void()> _afterHide;
    bool _answered = false;
    bool _watching = false;  // a video was asked for: no countdown any more
    Engine::FrameLoop* _loop = nullptr;
    std::unique_ptr<Engine::RoutineGroup> _routines;
    // The video's answer may come after this dialog has gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace App
