#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Fundamental::LocalNotification {

// A scheduled reminder as the sender needs it when its timer fires.
struct StoredReminder {
    int id = 0;
    std::int64_t due = 0;  // seconds since the epoch (UTC)
    std::string title;
    std::string message;
    std::string action;  // the action's identifier, passed back with --from-reminder
    std::string actionTitle;
    std::int64_t repeat = 0;  // seconds between showings; 0: shown once
};

// reminders.json in the data folder: the texts of the reminders that are
// scheduled, read by `brixo --send-reminder N` when a timer fires. Every
// change holds an flock on the file, so reminders firing together after an
// absence see one consistent list.
class ReminderStore {
public:
    explicit ReminderStore(std::filesystem::path file) : _file(std::move(file)) {}

    void Put(const StoredReminder& reminder);  // replaces one of the same id
    void Clear();
    std::vector<StoredReminder> All() const;

    // For reminder `id` firing at `now`: the reminder to show, if `id` is the
    // newest one due. Every due reminder is taken off the list by the newest,
    // so of several firing together only that one is ever shown; a repeating
    // one stays, due at its next showing after `now`.
    std::optional<StoredReminder> TakeIfNewestDue(int id, std::int64_t now);

    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
};

}  // namespace Fundamental::LocalNotification
