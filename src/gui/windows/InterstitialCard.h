#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/RoutineGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Text.h"
#include "gui/BaseDialog.h"

namespace Fundamental::GUI {

// The house ad between games: a full-screen card that suggests another
// mode or gives a tip. Its Skip button (and the back key) work after one
// second; `closed` runs once the card has gone.
class InterstitialCard : public BaseDialog {
public:
    static constexpr float SKIP_AFTER = 1.0f;
    static constexpr const char* SKIP = "Skip";

    // Show argument 0.
    struct Argument {
        std::string title;
        std::string text;
        std::function<void()> closed;
    };

    InterstitialCard(Engine::Node& node, Engine::Text* title, Engine::Text* text, Engine::Button* skip,
                     Engine::Text* skipLabel);
    ~InterstitialCard() override;

    void Inject(Engine::Container& container) override;
    void OnShow(const WindowArgs& args) override;
    void OnBackKey() override { Skip(); }
    void FinishHiding() override;

    // Closes the card once skipping is allowed; false before.
    bool Skip();
    bool CanSkip() const { return _canSkip; }

private:
    Engine::Routine AllowSkip();
    void SetCanSkip(bool can);

    Engine::NodeRef<Engine::Text> _title;
    Engine::NodeRef<Engine::Text> _text;
    Engine::NodeRef<Engine::Button> _skip;
    Engine::NodeRef<Engine::Text> _skipLabel;
    Engine::Event<>::Id _skipListener = 0;
    std::function<void()> _closed;
    bool _canSkip = false;
    std::unique_ptr<Engine::RoutineGroup> _routines;
};

}  // namespace Fundamental::GUI
