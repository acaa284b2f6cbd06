#pragma once
#include <filesystem>
#include <optional>
#include <system_error>

namespace Fundamental {

// One game per data folder: an flock on brixo.lock in it, held for the
// whole run and dropped by the kernel when the process ends, however it
// ends. Two writers on one prefs.db would undo each other's saves.
class InstanceLock {
public:
    static constexpr const char* FILE_NAME = "brixo.lock";

    // The lock, or none when another process holds it; none with `error` set
    // when the lock itself cannot be made, which is not another game. In a
    // read-only folder an existing brixo.lock is locked as it is; where there
    // is none and none can be made, the answer is a lock that holds nothing
    // (Held() false): nothing can be written there either.
    static std::optional<InstanceLock> Acquire(const std::filesystem::path& dataFolder,
                                               std::error_code* error = nullptr);
    // Whether a running game holds the folder now.
    static bool IsHeld(const std::filesystem::path& dataFolder);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    bool Held() const { return _fd >= 0; }

private:
    explicit InstanceLock(int fd) : _fd(fd) {}
    int _fd = -1;
};

}  // namespace Fundamental
