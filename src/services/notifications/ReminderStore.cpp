/*
 * Keeps the scheduled reminders as a JSON list on disk, shared between the process that schedules
 * them and the processes the timers start. Put, Clear, All and TakeIfNewestDue each take the lock
 * first and then work on the file as it stands, so nothing is cached between calls. Read and Write
 * do no locking of their own and rely on the caller holding a FileLock.
 */
#include "services/notifications/ReminderStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"

namespace Fundamental::LocalNotification {

namespace {

// The whole read-modify-write under one exclusive lock on a side file (the
// list itself is replaced by rename, which would drop a lock held on it).
class FileLock {
public:
    // The folder has to exist before the lock file can be created in it. LOCK_EX blocks until the
    // current holder lets go. O_CLOEXEC keeps the descriptor out of programs started meanwhile,
    // since an inherited copy would keep the lock held.
    explicit FileLock(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        _fd = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (_fd >= 0) ::flock(_fd, LOCK_EX);
    }
    ~FileLock() {
        // Closing the descriptor releases the flock; the .lock file stays behind for the next
        // holder.
        if (_fd >= 0) ::close(_fd);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int _fd = -1;
};

std::vector<StoredReminder> Read(const std::filesystem::path& file) {
    std::vector<StoredReminder> reminders;
    std::ifstream in(file);
    // No file means no reminders, which is the normal state after Clear.
    if (!in) return reminders;
    std::stringstream text;
    text << in.rdbuf();
    try {
        const auto json = nlohmann::json::parse(text.str());
        for (const auto& each : json.at("reminders")) {
            StoredReminder r;
            // id and due are required and throw when absent; the other fields fall back to
            // defaults, so an entry without "repeat" counts as shown once.
            r.id = each.at("id").get<int>();
            r.due = each.at("due").get<std::int64_t>();
            r.title = each.value("title", "");
            r.message = each.value("message", "");
            r.action = each.value("action", "");
            r.actionTitle = each.value("actionTitle", "");
            r.repeat = each.value("repeat", std::int64_t{0});
            reminders.push_back(std::move(r));
        }
    } catch (const std::exception& error) {
        // A damaged list only costs the pending reminders.
        Engine::Log::Error("Reminders: " + file.string() + " cannot be read (" + error.what() + ")");
        // Entries read before the error are dropped too: the result is the whole list or nothing.
        reminders.clear();
    }
    return reminders;
}

void Write(const std::filesystem::path& file, const std::vector<StoredReminder>& reminders) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : reminders)
        list.push_back({{"id", r.id},
                        {"due", r.due},
                        {"title", r.title},
                        {"message", r.message},
                        {"action", r.action},
                        {"actionTitle", r.actionTitle},
                        {"repeat", r.repeat}});
    // Written beside the real file, in the same folder, so that the rename can swap the complete
    // new list in as one step.
    const auto temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << nlohmann::json{{"reminders", list}}.dump(2) << '\n';
        if (!out) {
            Engine::Log::Error("Reminders: cannot write " + temporary);
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) Engine::Log::Error("Reminders: cannot replace " + file.string() + ": " + error.message());
}

}  // namespace

void ReminderStore::Put(const StoredReminder& reminder) {
    FileLock lock(_file);
    auto reminders = Read(_file);
    std::erase_if(reminders, [&](const StoredReminder& r) { return r.id == reminder.id; });
    reminders.push_back(reminder);
    Write(_file, reminders);
}

void ReminderStore::Clear() {
    FileLock lock(_file);
    std::error_code ignored;
    std::filesystem::remove(_file, ignored);
}

std::vector<StoredReminder> ReminderStore::All() const {
    FileLock lock(_file);
    return Read(_file);
}

// Several senders may call this at nearly the same time; the lock puts them in a row. An older
// reminder gets nothing and leaves the list alone, and once the newest has been taken the others
// find nothing due.
std::optional<StoredReminder> ReminderStore::TakeIfNewestDue(int id, std::int64_t now) {
    FileLock lock(_file);
    auto reminders = Read(_file);
    // Strictly later wins, so of two reminders due in the same second the first in the list is
    // chosen.
    const StoredReminder* newest = nullptr;
    for (const auto& r : reminders)
        if (r.due <= now && (!newest || r.due > newest->due)) newest = &r;
    if (!newest || newest->id != id) return std::nullopt;
    // Copied before the list changes, because newest points into it and the returned reminder must
    // keep its original due time.
    StoredReminder shown = *newest;
    // Moves a repeating reminder to its first showing strictly after now. With due 1000, repeat
    // 100 and now 1250 it adds (250 / 100 + 1) * 100 = 300, giving 1300; at now 1200 the result is
    // 1300 as well.
    for (auto& r : reminders)
        if (r.due <= now && r.repeat > 0) r.due += ((now - r.due) / r.repeat + 1) * r.repeat;
    // Repeating reminders now lie in the future, so only the one-time ones that were due are
    // removed.
    std::erase_if(reminders, [now](const StoredReminder& r) { return r.due <= now; });
    Write(_file, reminders);
    return shown;
}

}  // namespace Fundamental::LocalNotification
