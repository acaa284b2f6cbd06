#pragma once
#include <memory>

#include "engine/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/NodeRef.h"
#include "gui/windows/SettingsWindowBase.h"
#include "view/theme/ThemeSystem.h"

namespace App {

// The settings dialog: sound (its own dialog), the daily reminders switch
// and the colour theme. It has no behaviour of its own beyond its controls.
class Settings : public Fundamental::GUI::SettingsWindowBase {
public:
    static constexpr float WIDTH = 600;
    static constexpr float HEIGHT = 720;
    static constexpr float TITLE_Y = 280;
    static constexpr float FIRST_ROW_Y = 150;
    static constexpr float ROW_STEP = 124;
    static constexpr float ROW_WIDTH = 460;
    static constexpr float ROW_HEIGHT = 96;
    static constexpr float TOGGLE_WIDTH = 120;
    static constexpr float TOGGLE_HEIGHT = 64;

    Settings(Engine::Node& node, Engine::Button& sound, Engine::Button& close);
    ~Settings() override;

    static std::unique_ptr<Engine::Node> MakeTemplate(Engine::FrameLoop& loop, Blocks::ThemeSystem& themes,
                                                      Engine::Input& input);

    void OnClickSound();

private:
    Engine::NodeRef<Engine::Button> _sound, _close;
    Engine::Event<>::Id _soundClick = 0, _closeClick = 0;
};

}  // namespace App
