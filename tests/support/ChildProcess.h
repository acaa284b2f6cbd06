#pragma once
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace BrixoTest {

// A program started by an end-to-end test, its output in one file. It is
// killed and reaped when the test lets go of it, so a failing test leaves
// no game running behind.
class ChildProcess {
public:
    // `env` adds or replaces variables; a value of nullopt removes one.
    // `user`: run as this user id (and the group of the same number), for
    // a root test that needs file modes to count; exit code 126 if refused.
    ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& output,
                 const std::map<std::string, std::optional<std::string>>& env = {},
                 std::optional<uid_t> user = std::nullopt) {
        // Everything is made before the fork: the child only redirects and
        // execs, so starting one from a test with threads cannot deadlock.
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string line = *entry;
            if (env.count(line.substr(0, line.find('='))) == 0) environment.push_back(line);
        }
        for (const auto& [name, value] : env)
            if (value) environment.push_back(name + "=" + *value);
        std::vector<char*> envp;
        for (auto& line : environment) envp.push_back(line.data());
        envp.push_back(nullptr);
        std::vector<std::string> args = argv;
        std::vector<char*> argp;
        for (auto& arg : args) argp.push_back(arg.data());
        argp.push_back(nullptr);
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);

        _pid = ::fork();
        if (_pid == 0) {
            if (fd >= 0) {
                ::dup2(fd, 1);
                ::dup2(fd, 2);
            }
            if (user && (::setgroups(0, nullptr) != 0 || ::setgid(*user) != 0 || ::setuid(*user) != 0)) ::_exit(126);
            ::execvpe(argp[0], argp.data(), envp.data());
            ::_exit(127);
        }
        if (fd >= 0) ::close(fd);
    }
    ~ChildProcess() {
        if (Running()) {
            Signal(SIGKILL);
            Wait(std::chrono::seconds(10));
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return _pid; }
    bool Running() {
        Reap(WNOHANG);
        return _pid > 0 && !_status;
    }
    void Signal(int signal) {
        if (Running()) ::kill(_pid, signal);
    }
    // The wait status once it has ended, nullopt if still running at the deadline.
    std::optional<int> Wait(std::chrono::milliseconds deadline) {
        const auto until = std::chrono::steady_clock::now() + deadline;
        while (Running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return _status;
    }
    // The exit code, or -1 for a signal or a process still running at the deadline.
    int ExitCode(std::chrono::milliseconds deadline) {
        const auto status = Wait(deadline);
        return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
    }

private:
    void Reap(int flags) {
        if (_pid <= 0 || _status) return;
        int status = 0;
        if (::waitpid(_pid, &status, flags) == _pid) _status = status;
    }

    pid_t _pid = -1;
    std::optional<int> _status;
};

}  // namespace BrixoTest
