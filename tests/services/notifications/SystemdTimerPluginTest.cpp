/*
 * Checks what SystemdTimerPlugin leaves behind for a reminder: the unit files, the stored list
 * with the texts, and the requests made to systemd. The unit and data folders lie in a temporary
 * folder, the requests are recorded as text and the clock stands still, so results can be compared
 * exactly. The plugin does its work apart from the caller, so a test calls Wait or destroys the
 * plugin before it looks at files or requests. Timers say when to fire, while the list holds what
 * to show, and the two must agree on the id.
 */
#include "services/notifications/SystemdTimerPlugin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ReadText.h"
#include "TempFolder.h"
#include "engine/LogCapture.h"

namespace {

using namespace std::chrono_literals;
namespace LN = Fundamental::LocalNotification;
using Strings = std::vector<std::string>;

// The player's service manager as far as the timers go: what it was asked.
class UserSystemdStandIn : public LN::IUserSystemd {
public:
    // The plugin owns this object, so the requests go into a list of the fixture, where they can
    // still be read after the plugin is gone.
    explicit UserSystemdStandIn(Strings& calls, bool available = true) : _calls(calls), _available(available) {}
    // The reason is filled in even when the answer is yes, so the plugin has to go by the returned
    // value and not by the text.
    bool Available(std::string& why) override {
        why = "no user systemd here";
        return _available;
    }
    void Reload() override { _calls.push_back("reload"); }
    // One entry per call with the names joined by commas, so a single call for several timers can
    // be told from several calls.
    void EnableAndStart(const Strings& timers) override { _calls.push_back("enable " + Join(timers)); }
    void StopAndDisable(const Strings& timers) override { _calls.push_back("stop " + Join(timers)); }

private:
    static std::string Join(const Strings& names) {
        std::string out;
        for (const auto& name : names) out += (out.empty() ? "" : ",") + name;
        return out;
    }
    Strings& _calls;
    bool _available;
};

// A temporary XDG_CONFIG_HOME for the unit files: never the real user's.
class SystemdTimerPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stays empty if the variable was not set, which tells TearDown to remove it instead of
        // setting it to an empty text.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) _oldConfig = old;
        setenv("XDG_CONFIG_HOME", (folder.Path() / "config").c_str(), 1);
    }
    void TearDown() override {
        if (_oldConfig) setenv("XDG_CONFIG_HOME", _oldConfig->c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
    }
    // A data folder and a binary whose names need quoting in a unit file.
    std::unique_ptr<LN::SystemdTimerPlugin> Plugin(bool available = true,
                                                   const std::string& dataName = "data 100% \"mine\"",
                                                   const std::string& executable = "/opt/my games/brixo") {
        // DefaultUnitFolder() is asked here, after SetUp has changed XDG_CONFIG_HOME, and so leads
        // to the folder that Units() names.
        LN::SystemdTimerPlugin::Paths paths{LN::SystemdTimerPlugin::DefaultUnitFolder(), executable,
                                            folder.Path() / dataName};
        return std::make_unique<LN::SystemdTimerPlugin>(paths, std::make_unique<UserSystemdStandIn>(calls, available),
                                                        [this] { return now; });
    }
    static LN::NotificationRequest Request(int id, std::chrono::seconds delay) {
        LN::NotificationRequest request;
        request.id = id;
        request.delay = delay;
        request.title = "Brixo";
        request.message = "Your board is waiting.";
        request.actions = {{"come_back", "Play"}};
        return request;
    }
    std::filesystem::path Units() const { return folder.Path() / "config" / "systemd" / "user"; }

    BrixoTest::TempFolder folder;
    Strings calls;
    // 21:15:30 UTC on 23 December 2026. The seconds are not zero, so a time rounded to minutes
    // would be noticed.
    std::chrono::system_clock::time_point now =
        std::chrono::sys_days(std::chrono::year(2026) / 12 / 23) + 21h + 15min + 30s;

private:
    std::optional<std::string> _oldConfig;
};

TEST_F(SystemdTimerPluginTest, AReminderIsAPersistentUtcTimerWithAServiceThatSendsIt) {
    auto plugin = Plugin();
    plugin->ScheduleOnce(Request(3, 72h));
    plugin->Wait();
    // 72 hours after the fixed time is the same time of day on 26 December. The date is written
    // out in UTC, so a change of the player's time zone does not move it, and Persistent lets a
    // reminder missed while the machine was off fire afterwards.
    EXPECT_EQ(BrixoTest::ReadText(Units() / "brixo-reminder-3.timer"),
              "[Unit]\nDescription=Brixo reminder 3\n\n[Timer]\nOnCalendar=2026-12-26 21:15:30 UTC\nPersistent=true\n"
              "Unit=brixo-reminder-3.service\n\n[Install]\nWantedBy=timers.target\n");
    const auto service = BrixoTest::ReadText(Units() / "brixo-reminder-3.service");
    // The folder's name as the unit file must spell it: the percent sign doubled, since systemd
    // expands it, and each quote behind a backslash.
    const std::string data = (folder.Path() / "data 100%% \\\"mine\\\"").string();
    // The search text includes the line end, so nothing may follow the id on the command line.
    EXPECT_NE(service.find("ExecStart=\"/opt/my games/brixo\" --data-dir \"" + data + "\" --send-reminder 3\n"),
              std::string::npos)
        << service;
    EXPECT_NE(service.find("KillMode=process\n"), std::string::npos);
    // The reload comes first because systemd does not know new unit files until it has read them
    // again.
    EXPECT_EQ(calls, Strings({"reload", "enable brixo-reminder-3.timer"}));

    // The list is found under the folder's plain name; the escaping applies only inside the unit
    // file.
    const auto stored =
        LN::ReminderStore(LN::SystemdTimerPlugin::StoreFile(folder.Path() / "data 100% \"mine\"")).All();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].id, 3);
    // The list keeps the due time as seconds since the epoch, an absolute time like the one in the
    // timer.
    EXPECT_EQ(stored[0].due, std::chrono::duration_cast<std::chrono::seconds>((now + 72h).time_since_epoch()).count());
    EXPECT_EQ(stored[0].title, "Brixo");
    EXPECT_EQ(stored[0].message, "Your board is waiting.");
    EXPECT_EQ(stored[0].action, "come_back");
    EXPECT_EQ(stored[0].actionTitle, "Play");
    EXPECT_EQ(stored[0].repeat, 0);

    // A repeating one fires again a day after each showing, and the sender
    // learns the interval from the list.
    plugin->ScheduleRepeating(Request(42, 10h), 24h);
    plugin->Wait();
    EXPECT_EQ(BrixoTest::ReadText(Units() / "brixo-reminder-42.timer"),
              "[Unit]\nDescription=Brixo reminder 42\n\n[Timer]\nOnCalendar=2026-12-24 07:15:30 UTC\n"
              "OnUnitActiveSec=86400s\nPersistent=true\nUnit=brixo-reminder-42.service\n\n[Install]\n"
              "WantedBy=timers.target\n");
    const auto both = LN::ReminderStore(LN::SystemdTimerPlugin::StoreFile(folder.Path() / "data 100% \"mine\"")).All();
    // The first reminder is still listed: a new id adds an entry and replaces nothing.
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1].id, 42);
    EXPECT_EQ(both[1].repeat, 24 * 3600);
}

// Whatever the names of the binary and the data folder, the service runs
// exactly that binary with exactly that folder: nothing in a name may end
// the line (systemd ends one at \r too), end the quoting, or expand.
TEST_F(SystemdTimerPluginTest, NamesCannotChangeWhatTheServiceRuns) {
    // execWord and dataWord are the quoted words expected in the unit file. Percent and dollar
    // signs are doubled, quotes and backslashes get a backslash, and control characters become
    // hex, so a carriage return is written \x0d. A backslash at the end of a name must be doubled
    // too, or it would escape the closing quote.
    const struct {
        const char* why;
        std::string executable, dataName, execWord, dataWord;
    } cases[] = {
        {"spaces and specifiers", "/opt/my games/brixo%h", "data %n $HOME ${X}", "\"/opt/my games/brixo%%h\"",
         "\"data %%n $$HOME $${X}\""},
        {"quotes and backslashes", "/opt/a\"b\\c/brixo", "d\" --send-reminder 9 \"", "\"/opt/a\\\"b\\\\c/brixo\"",
         "\"d\\\" --send-reminder 9 \\\"\""},
        {"a carriage return", "/opt/brixo", "x\rExecStartPre=/bin/false\r", "\"/opt/brixo\"",
         "\"x\\x0dExecStartPre=/bin/false\\x0d\""},
        {"a newline, a tab and delete", "/opt/brixo", "x\nExecStart=/bin/false\t\x7f", "\"/opt/brixo\"",
         "\"x\\x0aExecStart=/bin/false\\x09\\x7f\""},
        {"a semicolon and a trailing backslash", "/opt/brixo", ";\\", "\"/opt/brixo\"", "\";\\\\\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto plugin = Plugin(true, c.dataName, c.executable);
        // The id is the same in each case, so each round writes over the unit files of the one
        // before.
        plugin->ScheduleOnce(Request(1, 24h));
        plugin->Wait();
        const auto service = BrixoTest::ReadText(Units() / "brixo-reminder-1.service");
        EXPECT_EQ(service.find('\r'), std::string::npos);
        // The temporary folder's own name needs no escaping.
        const std::string dataWord = "\"" + folder.Path().string() + "/" + c.dataWord.substr(1);
        // The opening quote now stands before the folder's path, so substr(1) has dropped the one
        // in the table. The whole file is compared, because a search for the right command would
        // not notice an extra line beside it.
        EXPECT_EQ(service, "[Unit]\nDescription=Brixo reminder 1\n\n[Service]\nType=simple\nExecStart=" + c.execWord +
                               " --data-dir " + dataWord +
                               " --send-reminder 1\n"
                               "# The game a reminder opens must outlive this service.\nKillMode=process\n");
    }
}

TEST_F(SystemdTimerPluginTest, CancelStopsAndRemovesEveryReminderUnitAndTheirTexts) {
    auto plugin = Plugin();
    for (int day : {1, 3, 5, 8}) plugin->ScheduleOnce(Request(day, std::chrono::days(day)));
    // Day 3 is asked for twice, yet there are still only four reminders to cancel.
    plugin->ScheduleOnce(Request(3, 48h));  // the same id again replaces it
    plugin->Wait();
    std::filesystem::create_directories(Units());
    // A unit of somebody else in the same folder, which the cancelling must leave alone.
    std::ofstream(Units() / "other.timer") << "not ours\n";
    calls.clear();
    plugin->CancelAll();
    plugin->Wait();
    // All timers are stopped in one call, followed by one reload after the files have changed.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], "reload");
    // Each name is searched for separately, so the test does not depend on the order in which the
    // timers are listed.
    for (const char* timer :
         {"brixo-reminder-1.timer", "brixo-reminder-3.timer", "brixo-reminder-5.timer", "brixo-reminder-8.timer"})
        EXPECT_NE(calls[0].find(timer), std::string::npos) << calls[0];
    Strings left;
    for (const auto& entry : std::filesystem::directory_iterator(Units())) left.push_back(entry.path().filename());
    // The services must be gone as well as the timers, and the foreign file is all that is left.
    EXPECT_EQ(left, Strings({"other.timer"}));
    EXPECT_TRUE(
        LN::ReminderStore(LN::SystemdTimerPlugin::StoreFile(folder.Path() / "data 100% \"mine\"")).All().empty());

    calls.clear();
    plugin->CancelAll();  // nothing scheduled: systemd is not bothered
    plugin->Wait();
    EXPECT_TRUE(calls.empty());
}

TEST_F(SystemdTimerPluginTest, WithoutAUserSystemdOneLineIsLoggedAndNothingIsWritten) {
    // Declared outside the block, so it still collects lines while the plugin is being destroyed.
    Engine::LogCapture log;
    {
        auto plugin = Plugin(false);
        plugin->CancelAll();
        // Together with the cancel this makes five requests, and the log must still hold just one
        // line about them.
        for (int day : {1, 3, 5, 8}) plugin->ScheduleOnce(Request(day, std::chrono::days(day)));
    }  // the destructor finishes the work asked for
    EXPECT_EQ(log.Texts(), Strings({"Reminders are off: no user systemd here"}));
    // Not even the folder is created when there is no systemd to use it.
    EXPECT_FALSE(std::filesystem::exists(Units()));
    EXPECT_TRUE(calls.empty());
}

// The settings ask why, so the reminders switch can say it: the reason once
// the first work has met it, nothing when the desktop can show reminders.
TEST_F(SystemdTimerPluginTest, ItTellsWhyRemindersAreOffOnceItKnows) {
    for (const bool available : {false, true}) {
        SCOPED_TRACE(available ? "a user systemd" : "none");
        auto plugin = Plugin(available);
        // Empty in both rounds, as availability is only asked once there is work to do; an empty
        // text therefore does not yet mean that reminders work.
        EXPECT_EQ(plugin->WhyUnavailable(), "") << "not known before any work";
        // With nothing scheduled this changes nothing, but it is work enough to make the plugin
        // ask.
        plugin->CancelAll();
        plugin->Wait();
        EXPECT_EQ(plugin->WhyUnavailable(), available ? "" : "no user systemd here");
    }
}

}  // namespace
