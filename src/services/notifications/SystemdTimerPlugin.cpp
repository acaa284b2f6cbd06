/*
 * Turns reminder requests into pairs of systemd user units, a timer and the service it starts, and
 * removes them again. The public scheduling and cancelling calls only queue a job; one worker
 * thread runs the jobs in the order they were posted. Scheduling stores the text, writes the
 * units, reloads systemd and then starts the timer, and each step relies on the one before. One
 * mutex guards the queue, the flags and the reason for being unavailable, and one condition
 * variable announces both new and finished work.
 */
#include "services/notifications/SystemdTimerPlugin.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace Fundamental::LocalNotification {

namespace {

// One word of an ExecStart= line: quoted, with systemd's specifiers (%) and
// variables ($) doubled, quotes and backslashes escaped, and every control
// character written as \xNN: systemd ends a line at \r as well as \n, so a
// raw one in a folder name would start a directive of its own.
std::string ExecWord(const std::string& word) {
    // For example, a folder named 50% "x" comes out as "50%% \"x\"", and a newline inside a name
    // as \x0a.
    std::string out = "\"";
    for (const char c : word) {
        // Where char is signed, the bytes of a UTF-8 letter are negative and would pass for
        // control characters in the comparison below.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            static constexpr char HEX[] = "0123456789abcdef";
            out += "\\x";
            out += HEX[byte >> 4];
            out += HEX[byte & 0xf];
            continue;
        }
        if (c == '"' || c == '\\') out += '\\';
        // Adds the character once here and once more below, which makes the doubled form.
        if (c == '%' || c == '$') out += c;
        out += c;
    }
    return out + '"';
}

// "2026-12-24 21:30:00 UTC": systemd reads it the same in any time zone.
std::string UtcText(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

std::string UnitName(int id, const char* type) {
    return std::string(SystemdTimerPlugin::UNIT_PREFIX) + std::to_string(id) + type;
}

// The timers whose files are in the folder now.
std::vector<std::string> ExistingTimers(const std::filesystem::path& folder) {
    // A folder that cannot be opened, such as one not yet created, gives an empty list through the
    // error code.
    std::vector<std::string> timers;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto name = entry.path().filename().string();
        // Both ends of the name must match, so other programs' units in the same folder are left
        // alone.
        if (name.starts_with(SystemdTimerPlugin::UNIT_PREFIX) && name.ends_with(".timer")) timers.push_back(name);
    }
    return timers;
}

}  // namespace

// The worker starts running as soon as it is constructed. `_worker` is declared last in the class
// so that every member Run uses already exists by then; keep it last.
SystemdTimerPlugin::SystemdTimerPlugin(Paths paths, std::unique_ptr<IUserSystemd> systemd,
                                       std::function<Clock::time_point()> now)
    : _paths(std::move(paths)),
      _systemd(std::move(systemd)),
      _now(std::move(now)),
      _store(StoreFile(_paths.dataFolder)),
      _worker([this] { Run(); }) {}

SystemdTimerPlugin::~SystemdTimerPlugin() {
    {
        std::lock_guard lock(_lock);
        // Only a request to stop: Run leaves once the queue is empty, so the join below waits for
        // the jobs already posted, which use this object's members.
        _stopping = true;
    }
    _changed.notify_all();
    _worker.join();
}

std::filesystem::path SystemdTimerPlugin::DefaultUnitFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute path is accepted; a relative or empty value falls through to the home
    // folder.
    if (config && *config == '/') return std::filesystem::path(config) / "systemd" / "user";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : "/") / ".config" / "systemd" / "user";
}

std::filesystem::path SystemdTimerPlugin::StoreFile(const std::filesystem::path& dataFolder) {
    return dataFolder / "reminders.json";
}

void SystemdTimerPlugin::CancelAll() {
    Post([this] {
        if (!Ready()) return;
        // The folder, not the store, says what to cancel, so timers left by an earlier run are
        // found even when the list is lost.
        const auto timers = ExistingTimers(_paths.unitFolder);
        // Cleared before the timers stop: a service that starts in between finds nothing due.
        _store.Clear();
        if (timers.empty()) return;
        // Stopped and disabled while the unit files still exist; the reload after their removal
        // makes systemd drop them.
        _systemd->StopAndDisable(timers);
        std::error_code ignored;
        for (const auto& timer : timers) {
            std::filesystem::remove(_paths.unitFolder / timer, ignored);
            // Cuts off the 6 characters of ".timer": brixo-reminder-3.timer leads to
            // brixo-reminder-3.service.
            auto service = timer.substr(0, timer.size() - 6) + ".service";
            std::filesystem::remove(_paths.unitFolder / service, ignored);
        }
        _systemd->Reload();
    });
}

void SystemdTimerPlugin::ScheduleOnce(const NotificationRequest& request) {
    // The request is captured by value because the job runs after the caller's object may be gone.
    // A zero repeat means shown once.
    Post([this, request] { Schedule(request, std::chrono::seconds::zero()); });
}

void SystemdTimerPlugin::ScheduleRepeating(const NotificationRequest& request, std::chrono::seconds repeat) {
    Post([this, request, repeat] { Schedule(request, repeat); });
}

void SystemdTimerPlugin::Wait() {
    std::unique_lock lock(_lock);
    // An empty queue is not enough: a running job has already left it, and `_busy` covers that
    // time.
    _changed.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

void SystemdTimerPlugin::Post(std::function<void()> job) {
    {
        std::lock_guard lock(_lock);
        _jobs.push_back(std::move(job));
    }
    // The worker and the callers of Wait sleep on the same condition variable; waking just one
    // could pick a waiter and leave the worker asleep.
    _changed.notify_all();
}

void SystemdTimerPlugin::Run() {
    std::unique_lock lock(_lock);
    for (;;) {
        _changed.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_jobs.empty()) return;  // stopping, and everything asked for is done
        auto job = std::move(_jobs.front());
        _jobs.pop_front();
        _busy = true;
        // Jobs run without the lock, so the game can post meanwhile. Ready also takes `_lock`
        // inside a job and would deadlock if it were held here.
        lock.unlock();
        // An exception leaving the thread function would end the program; caught here, it costs
        // only this job.
        try {
            job();
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("Reminders: ") + error.what());
        }
        lock.lock();
        _busy = false;
        _changed.notify_all();
    }
}

bool SystemdTimerPlugin::Ready() {
    // systemd is asked once and the answer is kept, so the log line appears once too. Without an
    // IUserSystemd object `why` stays empty and "unknown" is reported.
    if (_ready < 0) {
        std::string why;
        _ready = _systemd && _systemd->Available(why) ? 1 : 0;
        if (!_ready) {
            Engine::Log::Info("Reminders are off: " + why);
            std::lock_guard lock(_lock);
            _whyUnavailable = why.empty() ? "unknown" : why;
        }
    }
    return _ready == 1;
}

std::string SystemdTimerPlugin::WhyUnavailable() const {
    std::lock_guard lock(_lock);
    return _whyUnavailable;
}

void SystemdTimerPlugin::Schedule(const NotificationRequest& request, std::chrono::seconds repeat) {
    if (!Ready()) return;
    // Rounded down to whole seconds, the precision of both the OnCalendar text and the stored due
    // time, so the two name the same moment: 12:00:00.7 becomes 12:00:00.
    const auto when = std::chrono::floor<std::chrono::seconds>(_now() + request.delay);
    StoredReminder reminder;
    reminder.id = request.id;
    reminder.due = std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
    reminder.title = request.title;
    reminder.message = request.message;
    reminder.repeat = std::max<std::int64_t>(repeat.count(), 0);
    // Just the first action is kept; a request without one leaves both texts empty.
    if (!request.actions.empty()) {
        reminder.action = request.actions.front().identifier;
        reminder.actionTitle = request.actions.front().title;
    }
    // Stored before the timer exists, so the process it starts can find the text.
    _store.Put(reminder);
    WriteUnits(request.id, when, repeat);
    // systemd has to read the new files before the timer can be enabled and started from them.
    _systemd->Reload();
    _systemd->EnableAndStart({UnitName(request.id, ".timer")});
}

void SystemdTimerPlugin::WriteUnits(int id, Clock::time_point when, std::chrono::seconds repeat) {
    std::filesystem::create_directories(_paths.unitFolder);
    const auto timerFile = _paths.unitFolder / UnitName(id, ".timer");
    const auto serviceFile = _paths.unitFolder / UnitName(id, ".service");
    {
        std::ofstream timer(timerFile, std::ios::trunc);
        timer << "[Unit]\nDescription=Brixo reminder " << id << "\n\n[Timer]\n"
              << "OnCalendar=" << UtcText(when) << "\n";
        // OnCalendar names a single moment; this adds further ones, counted from the service's
        // last activation. A repeat of one day is written as OnUnitActiveSec=86400s.
        if (repeat > std::chrono::seconds::zero()) timer << "OnUnitActiveSec=" << repeat.count() << "s\n";
        // With Persistent=true a moment missed while the timer was inactive is made up for when it
        // next starts.
        timer << "Persistent=true\nUnit=" << UnitName(id, ".service") << "\n\n[Install]\nWantedBy=timers.target\n";
    }
    std::ofstream service(serviceFile, std::ios::trunc);
    // The data folder is passed along so that the sending process opens the same store this plugin
    // wrote to.
    service << "[Unit]\nDescription=Brixo reminder " << id
            << "\n\n[Service]\nType=simple\nExecStart=" << ExecWord(_paths.executable.string()) << " --data-dir "
            << ExecWord(_paths.dataFolder.string()) << " --send-reminder " << id
            << "\n# The game a reminder opens must outlive this service.\nKillMode=process\n";
    if (!service) Engine::Log::Error("Reminders: cannot write " + serviceFile.string());
}

}  // namespace Fundamental::LocalNotification
