/*
 * Links the desktop's timers and the game in both directions. A running game gets a plugin that
 * knows this executable and the data folder. A process started for one reminder builds its own
 * store, notifier and sender over that folder, sends, and returns. The player's answer comes back
 * through a callback, which spawns the game with the action on its command line.
 */
#include "app/ReminderCommand.h"

#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "data/storage/InstanceLock.h"
#include "engine/Log.h"
#include "services/notifications/DBusNotifier.h"
#include "services/notifications/ReminderSender.h"
#include "services/notifications/SdBusUserSystemd.h"
#include "services/notifications/SystemdTimerPlugin.h"

extern char** environ;

namespace App {

namespace LN = Fundamental::LocalNotification;

namespace {

// A notification left on screen is answered within a day or not at all.
constexpr std::chrono::hours ANSWER_WAIT{24};

void OpenGame(const std::filesystem::path& dataFolder, const std::string& action) {
    // argv only points into these strings, so they must live until posix_spawn returns.
    const std::string exe = ReminderCommand::Executable().string();
    const std::string data = dataFolder.string();
    std::vector<const char*> argv = {exe.c_str(),       "--data-dir",   data.c_str(),
                                     "--from-reminder", action.c_str(), nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session: the game outlives this short-lived sender.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, 0 when the child started. Nothing waits for the
    // child, so this process can end while the game runs on.
    const int result = posix_spawn(&pid, exe.c_str(), nullptr, &attributes, const_cast<char**>(argv.data()), environ);
    posix_spawnattr_destroy(&attributes);
    if (result != 0) Engine::Log::Error("Reminder: cannot start " + exe);
}

}  // namespace

std::filesystem::path ReminderCommand::Executable() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("brixo") : exe;
}

std::unique_ptr<LN::ILocalNotificationPlugin> ReminderCommand::DesktopPlugin(const std::filesystem::path& dataFolder) {
    // The folder is made absolute because a timer's process need not start in the game's working
    // directory.
    LN::SystemdTimerPlugin::Paths paths{LN::SystemdTimerPlugin::DefaultUnitFolder(), Executable(),
                                        std::filesystem::absolute(dataFolder)};
    return std::make_unique<LN::SystemdTimerPlugin>(std::move(paths), std::make_unique<LN::SdBusUserSystemd>());
}

int ReminderCommand::Send(const std::filesystem::path& dataFolder, int id) {
    LN::ReminderStore store(LN::SystemdTimerPlugin::StoreFile(dataFolder));
    LN::DBusNotifier notifier(APP_ID, ANSWER_WAIT);
    // The callbacks hold dataFolder by reference; that works because the sender lives no longer
    // than this call.
    LN::ReminderSender sender(store, notifier,
                              {[&] { return Fundamental::InstanceLock::IsHeld(dataFolder); },
                               [] {
                                   return std::chrono::duration_cast<std::chrono::seconds>(
                                              std::chrono::system_clock::now().time_since_epoch())
                                       .count();
                               },
                               [&](const std::string& action) { OpenGame(dataFolder, action); }});
    sender.Send(id);
    return 0;
}

}  // namespace App
