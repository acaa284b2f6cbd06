#pragma once
#include <fcntl.h>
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
    ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& output,
                 const std::map<std::string, std::optional<std::string>>& env = {}) {
        _pid = ::fork();
        if (_pid != 0) return;
        for (const auto& [name, value] : env) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::close(fd);
        }
        std::vector<char*> args;
        for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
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
