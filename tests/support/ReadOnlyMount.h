#pragma once
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace BrixoTest {

// Runs `check` in a child process that sees `folder` as a read-only mount
// (a private tmpfs, filled by `fill` before it is made read-only): a disk
// mounted read-only, which file modes cannot stand in for when the tests
// run as root. The child's answer is its exit code: 0 when every check
// held, else the number of the first that failed. -1 when this machine
// cannot make the mount (no mount namespaces for this user): skip then.
inline int OnReadOnlyMount(const std::filesystem::path& folder, const std::function<void()>& fill,
                           const std::function<int()>& check) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0) ::_exit(255);
        // Nothing mounted here may reach the rest of the machine.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(255);
        std::filesystem::create_directories(folder);
        if (::mount("brixo-test", folder.c_str(), "tmpfs", 0, "mode=0755") != 0) ::_exit(255);
        fill();
        if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) ::_exit(255);
        ::_exit(check());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 254;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

}  // namespace BrixoTest
