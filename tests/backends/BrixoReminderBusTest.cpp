/*
 * Runs the real game executable with --send-reminder against a D-Bus session bus made for the
 * test, and checks both the notification it sends and what the player's answer leads to.
 * PrivateSessionBus starts the daemon, and NotificationServer connects to it and takes the name
 * under which desktop notifications are delivered. The server's own thread records incoming calls
 * and sends answers, while the test thread only exchanges data with it under a mutex. The bus must
 * be up before the server connects, and the server must own its name before the sender starts. A
 * game opened from the reminder is found through /proc and its analytics file.
 */
#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BackendFixtures.h"
#include "ChildProcess.h"
#include "Eventually.h"
#include "GameWatch.h"
#include "ReadText.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

// A session bus of the test's own: a dbus-daemon on a socket in `folder`,
// so the player's desktop never sees what the test sends.
class PrivateSessionBus {
public:
    explicit PrivateSessionBus(const std::filesystem::path& folder) : _socket(folder / "bus") {
        const auto config = folder / "session.conf";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the daemon is started to read it.
        std::ofstream(config) << R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=)" << _socket.string()
                              << R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
        // With --nofork the daemon stays in the process started here, so _daemon stands for the
        // bus itself and not for a parent that has already exited.
        _daemon.emplace(std::vector<std::string>{"dbus-daemon", "--nofork", "--config-file=" + config.string()},
                        folder / "dbus-daemon.txt");
        // The socket file appearing is the sign that clients can connect. If it has not come
        // within 10 s, _ready stays false and the test stops at its check of Ready().
        _ready = BrixoTest::Eventually([&] { return std::filesystem::exists(_socket); }, 10s);
    }
    bool Ready() const { return _ready; }
    std::string Address() const { return "unix:path=" + _socket.string(); }

private:
    std::filesystem::path _socket;
    // Optional because the configuration has to be written first; the constructor's body starts
    // the process afterwards.
    std::optional<BrixoTest::ChildProcess> _daemon;
    bool _ready = false;
};

// The desktop's notification service, as small as it gets: owns
// org.freedesktop.Notifications, records every Notify and, when asked,
// answers the last one with ActionInvoked or NotificationClosed. All bus
// work happens on its own thread (sd-bus objects belong to one thread).
class NotificationServer {
public:
    struct Notification {
        std::string app;
        std::string icon;
        std::string summary;
        std::string body;
        std::vector<std::string> actions;
        std::uint32_t id = 0;
    };

    // Any step that fails returns early with _ready false and no thread running, a state the
    // destructor can still clean up. The thread starts last, so the setup calls here never overlap
    // with its use of the bus.
    explicit NotificationServer(const std::string& address) {
        if (sd_bus_new(&_bus) < 0 || sd_bus_set_address(_bus, address.c_str()) < 0 ||
            sd_bus_set_bus_client(_bus, 1) < 0 || sd_bus_start(_bus) < 0)
            return;
        // Static because sd-bus keeps using the table after registration. The Notify signature
        // lists the arguments in the order OnNotify reads them, and "u" is the id it returns.
        static const sd_bus_vtable VTABLE[] = {
            SD_BUS_VTABLE_START(0),
            SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", &NotificationServer::OnNotify, SD_BUS_VTABLE_UNPRIVILEGED),
            SD_BUS_SIGNAL("ActionInvoked", "us", 0),
            SD_BUS_SIGNAL("NotificationClosed", "uu", 0),
            SD_BUS_VTABLE_END,
        };
        // The object is registered before the name is requested, so a call sent to the name finds
        // its handler. The last argument comes back to OnNotify as `data`.
        if (sd_bus_add_object_vtable(_bus, &_slot, PATH, INTERFACE, VTABLE, this) < 0) return;
        if (sd_bus_request_name(_bus, INTERFACE, 0) < 0) return;
        _ready = true;
        _thread = std::thread([this] { Run(); });
    }
    ~NotificationServer() {
        // The thread sees the flag after at most one 50 ms wait. It must be joined before the slot
        // and bus are released, because it uses both.
        _stop = true;
        if (_thread.joinable()) _thread.join();
        sd_bus_slot_unref(_slot);
        sd_bus_flush_close_unref(_bus);
    }
    NotificationServer(const NotificationServer&) = delete;
    NotificationServer& operator=(const NotificationServer&) = delete;

    bool Ready() const { return _ready; }
    std::vector<Notification> Received() const {
        std::lock_guard lock(_mutex);
        return _received;
    }
    // The player chooses `action` on the last notification, or closes it.
    void Choose(std::string action) { Answer({std::move(action)}); }
    void Close() { Answer(std::nullopt); }

private:
    static constexpr const char* PATH = "/org/freedesktop/Notifications";
    static constexpr const char* INTERFACE = "org.freedesktop.Notifications";

    struct Reply {
        std::optional<std::string> action;  // none: closed
    };

    void Answer(std::optional<std::string> action) {
        // Only leaves the answer for Run to pick up, which keeps the bus calls on one thread. A
        // second answer given before that replaces the first.
        std::lock_guard lock(_mutex);
        _answer = Reply{std::move(action)};
    }

    static int OnNotify(sd_bus_message* message, void* data, sd_bus_error*) {
        auto& self = *static_cast<NotificationServer*>(data);
        Notification n;
        const char* app = nullptr;
        std::uint32_t replaces = 0;
        const char* icon = nullptr;
        const char* summary = nullptr;
        const char* body = nullptr;
        char** actions = nullptr;
        // These strings belong to the message, so they are copied into the Notification before the
        // handler returns.
        int r = sd_bus_message_read(message, "susss", &app, &replaces, &icon, &summary, &body);
        if (r >= 0) r = sd_bus_message_read_strv(message, &actions);
        if (r >= 0) r = sd_bus_message_skip(message, "a{sv}i");
        // A negative result makes sd-bus answer the caller with an error.
        if (r < 0) return r;
        n.app = app;
        n.icon = icon;
        n.summary = summary;
        n.body = body;
        // sd_bus_message_read_strv hands over the array and each string in it, so both are freed
        // here.
        for (char** a = actions; a && *a; ++a) {
            n.actions.emplace_back(*a);
            free(*a);
        }
        free(actions);
        {
            std::lock_guard lock(self._mutex);
            // Ids start at 1 and follow the count: the first notification finds an empty list and
            // gets 0 + 1 = 1. Run relies on this when it takes the list's size as the last id.
            n.id = static_cast<std::uint32_t>(self._received.size() + 1);
            self._received.push_back(n);
        }
        return sd_bus_reply_method_return(message, "u", n.id);
    }

    void Run() {
        while (!_stop) {
            std::optional<Reply> answer;
            std::uint32_t id = 0;
            {
                std::lock_guard lock(_mutex);
                // Swapping with an empty optional takes the answer and clears it in one step, so
                // it is signalled once. The lock ends with this block because OnNotify, called
                // from sd_bus_process below, takes the same mutex.
                answer.swap(_answer);
                id = static_cast<std::uint32_t>(_received.size());
            }
            if (answer && answer->action)
                sd_bus_emit_signal(_bus, PATH, INTERFACE, "ActionInvoked", "us", id, answer->action->c_str());
            else if (answer)
                sd_bus_emit_signal(_bus, PATH, INTERFACE, "NotificationClosed", "uu", id, 2u);  // dismissed
            while (sd_bus_process(_bus, nullptr) > 0) {}
            // The wait is in microseconds, so a new answer or the stop flag is noticed within
            // about 50 ms even on a quiet bus.
            sd_bus_wait(_bus, 50'000);
        }
    }

    sd_bus* _bus = nullptr;
    sd_bus_slot* _slot = nullptr;
    bool _ready = false;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;
    std::vector<Notification> _received;
    // Two levels of optional: empty here means nothing to send, while a Reply without an action
    // means the notification was closed.
    std::optional<Reply> _answer;
    std::thread _thread;
};

// Processes whose command line holds every one of `words`.
std::vector<pid_t> ProcessesWith(const std::vector<std::string>& words) {
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Only the all-digit entries of /proc are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string cmdline = BrixoTest::ReadText(entry.path() / "cmdline");
        // The kernel separates arguments with NUL bytes. An ended process not yet reaped has an
        // empty command line and is not counted.
        std::replace(cmdline.begin(), cmdline.end(), '\0', ' ');
        bool all = !cmdline.empty();
        for (const auto& word : words) all = all && cmdline.find(word) != std::string::npos;
        if (all) found.push_back(std::stoi(name));
    }
    return found;
}

// `brixo --send-reminder 1` on a real (private) session bus: the reminder
// as the notification service receives it, then what the player's answer
// does. Choosing the action opens the game from the reminder; closing the
// notification opens nothing.
TEST(BrixoReminderBusTest, TheReminderReachesTheBusAndItsActionOpensTheGame) {
    const struct {
        const char* name;
        bool choose;
    } cases[] = {{"the action chosen", true}, {"the notification closed", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        PrivateSessionBus bus(folder.Path());
        ASSERT_TRUE(bus.Ready()) << BrixoTest::ReadText(folder.Path() / "dbus-daemon.txt");
        // Declared after the bus, so it is destroyed first and disconnects while the daemon object
        // still exists.
        NotificationServer server(bus.Address());
        ASSERT_TRUE(server.Ready());

        const auto data = folder.Path() / "data";
        std::filesystem::create_directories(data);
        // One minute in the past, so the reminder is already due.
        const auto due =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count() -
            60;
        std::ofstream(data / "reminders.json") << R"({"reminders": [{"id": 1, "due": )" << due
                                               << R"(, "title": "Brixo", "message": "Your board is waiting.",)"
                                               << R"( "action": "come_back", "actionTitle": "Play"}]})";

        BrixoTest::ChildProcess sender({BRIXO_EXECUTABLE, "--data-dir", data.string(), "--send-reminder", "1"},
                                       folder.Path() / "sender.txt",
                                       {{"DBUS_SESSION_BUS_ADDRESS", bus.Address()},
                                        {"XDG_CONFIG_HOME", (folder.Path() / "config").string()},
                                        {"XDG_RUNTIME_DIR", folder.Path().string()},
                                        {"SDL_AUDIODRIVER", "dummy"}});
        ASSERT_TRUE(BrixoTest::Eventually([&] { return !server.Received().empty(); }, 20s))
            << BrixoTest::ReadText(folder.Path() / "sender.txt");
        const auto shown = server.Received().front();
        EXPECT_EQ(shown.app, "Brixo");
        EXPECT_EQ(shown.summary, "Brixo");
        EXPECT_EQ(shown.body, "Your board is waiting.");
        // The list alternates key and label: "default" with "Play", then "come_back" with "Play".
        EXPECT_EQ(shown.actions, (std::vector<std::string>{"default", "Play", "come_back", "Play"}))
            << "the reminder's action, and a click on the notification itself";
        EXPECT_FALSE(shown.icon.empty());

        if (c.choose) {
            server.Choose("come_back");
        } else {
            server.Close();
        }
        EXPECT_EQ(sender.ExitCode(20s), 0) << BrixoTest::ReadText(folder.Path() / "sender.txt");
        const auto analytics = data / "analytics.jsonl";
        auto opened = [&] {
            for (const auto& line : BrixoTest::JsonLines(analytics))
                if (line.value("name", "") == "open_local_notification" &&
                    line["params"].value("value", "") == "come_back")
                    return true;
            return false;
        };
        // The data folder belongs to this case alone, so other running games do not match; the
        // sender lacks --from-reminder.
        const std::vector<std::string> game = {"--from-reminder", data.string()};
        if (c.choose) {
            EXPECT_TRUE(BrixoTest::Eventually(opened, 20s)) << "the game opened from the reminder's action";
            EXPECT_EQ(ProcessesWith(game).size(), 1u);
        } else {
            EXPECT_TRUE(ProcessesWith(game).empty()) << "a closed notification opens nothing";
            EXPECT_FALSE(opened());
        }
        EXPECT_EQ(server.Received().size(), 1u) << "one reminder, one notification";
        // The game opened from the reminder is in its own session, not our child.
        for (pid_t pid : ProcessesWith(game)) ::kill(pid, SIGTERM);
        EXPECT_TRUE(BrixoTest::Eventually([&] { return ProcessesWith(game).empty(); }, 20s));
        // Whatever outlived the 20 s after SIGTERM is killed, so it does not run on into the next
        // case.
        for (pid_t pid : ProcessesWith(game)) ::kill(pid, SIGKILL);
    }
}

}  // namespace
}  // namespace Engine
