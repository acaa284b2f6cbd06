#include "data/storage/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

namespace Fundamental {

std::optional<InstanceLock> InstanceLock::Acquire(const std::filesystem::path& dataFolder, std::error_code* error) {
    if (error) error->clear();
    const auto failed = [error] {
        if (error) *error = std::error_code(errno, std::generic_category());
        return std::nullopt;
    };
    const auto file = dataFolder / FILE_NAME;
    // Close-on-exec: a game started from this one must not inherit the lock.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EROFS || errno == EACCES)) {
        // A read-only folder: flock needs no write access to the lock file,
        // and where there is none nothing will be written to lock against.
        const int openError = errno;
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) return InstanceLock(-1);
        if (fd < 0) errno = openError;
    }
    if (fd < 0) return failed();
    // A reminder that looks whether a game runs holds the lock a moment.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return InstanceLock(fd);
        if (errno != EWOULDBLOCK) {
            const auto none = failed();
            ::close(fd);
            return none;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::close(fd);
    return std::nullopt;
}

bool InstanceLock::IsHeld(const std::filesystem::path& dataFolder) {
    const int fd = ::open((dataFolder / FILE_NAME).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;  // no game ever ran here
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0) ::close(_fd);
        _fd = std::exchange(other._fd, -1);
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    if (_fd >= 0) ::close(_fd);
}

}  // namespace Fundamental
