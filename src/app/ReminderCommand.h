#pragma once
#include <filesystem>
#include <memory>

#include "services/notifications/ILocalNotificationPlugin.h"

namespace App {

// The desktop's reminder plumbing around the game: the plugin the running
// game schedules with, and `brixo --send-reminder N`, which its timers run.
class ReminderCommand {
public:
    // The icon (and desktop entry) name of the installed game.
    static constexpr const char* APP_ID = "org.brixo.Brixo";

    // systemd user timers under $XDG_CONFIG_HOME/systemd/user that start
    // this very executable.
    static std::unique_ptr<Fundamental::LocalNotification::ILocalNotificationPlugin> DesktopPlugin(
        const std::filesystem::path& dataFolder);
    // Shows reminder `id` when it is due and the newest; the player's answer
    // starts the game with --from-reminder. Exit code 0 either way.
    static int Send(const std::filesystem::path& dataFolder, int id);

    static std::filesystem::path Executable();
};

}  // namespace App
