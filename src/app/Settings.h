#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "gui/windows/SettingsWindowBase.h"
#include "view/theme/ThemeSystem.h"

namespace Fundamental::LocalNotification {
class LocalNotificationSystem;
}

namespace App {

// The settings dialog: sound (its own dialog), the daily reminders switch
// and the colour theme. Where the desktop cannot show reminders the switch
// keeps the stored choice but is disabled, with one line saying why.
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
    static constexpr float WHY_SIZE = 22;
    static constexpr float WHY_SPACE = 40;  // the rows below move down this far for the line

    struct Reminders {
        Engine::Button* row = nullptr;
        Engine::Toggle* toggle = nullptr;
        Engine::Text* why = nullptr;
        std::vector<Engine::Node*> below;  // moved down to make room for the line
    };

    Settings(Engine::Node& node, Engine::Button& sound, Engine::Button& close, Reminders reminders);
    ~Settings() override;

    void Inject(Engine::Container& container) override;
    void OnShow(const Fundamental::GUI::WindowArgs& args) override;
    // The line under the switch for the plugin's reason; reasons it does not
    // know get a plain one.
    static std::string RemindersOffLine(const std::string& why);
    // Disabled with the line for a reason, working and without it for none.
    void ShowReminders(const std::string& why);

    static std::unique_ptr<Engine::Node> MakeTemplate(Engine::FrameLoop& loop, Blocks::ThemeSystem& themes,
                                                      Engine::Input& input);

    void OnClickSound();

private:
    Engine::NodeRef<Engine::Button> _sound, _close;
    Engine::NodeRef<Engine::Button> _remindersRow;
    Engine::NodeRef<Engine::Toggle> _remindersToggle;
    Engine::NodeRef<Engine::Text> _remindersWhy;
    std::vector<std::pair<Engine::NodeRef<Engine::Node>, Engine::Vector3>> _below;  // with their places as built
    Fundamental::LocalNotification::LocalNotificationSystem* _notifications = nullptr;
    Engine::Event<>::Id _soundClick = 0, _closeClick = 0;
};

}  // namespace App
