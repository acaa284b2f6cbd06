#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"

namespace BrixoTest {

// A private redis-server on a unix socket in a folder of its own, for one
// test: nothing else can reach it and parallel runs never share one. It keeps
// no data on disk and is stopped when the object goes.
class RedisProcess {
public:
    RedisProcess() { Start(); }
    ~RedisProcess() { Stop(); }
    RedisProcess(const RedisProcess&) = delete;
    RedisProcess& operator=(const RedisProcess&) = delete;

    const std::string& Socket() const { return _socket; }

    // Stops it answering, as a Redis stuck on a slow command would, and lets it go on.
    void Freeze() const { ::kill(_pid, SIGSTOP); }
    void Thaw() const { ::kill(_pid, SIGCONT); }

    void Stop() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGTERM);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
    }

    void Start() {
        _socket = (_folder.Path() / "redis.sock").string();
        const std::string dir = _folder.Path().string();
        std::vector<std::string> args{"redis-server",
                                      "--port",
                                      "0",
                                      "--unixsocket",
                                      _socket,
                                      "--unixsocketperm",
                                      "700",
                                      "--save",
                                      "",
                                      "--appendonly",
                                      "no",
                                      "--dir",
                                      dir,
                                      "--daemonize",
                                      "no",
                                      "--loglevel",
                                      "warning",
                                      "--logfile",
                                      dir + "/redis.log"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t parent = ::getpid();
        const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        _pid = ::fork();
        if (_pid < 0) throw std::runtime_error("fork failed");
        if (_pid == 0) {
            // A test that crashes must not leave its server behind: an orphan
            // holding the test's output open keeps ctest waiting for ever.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) ::_exit(127);
            if (devNull >= 0) {
                ::dup2(devNull, 1);
                ::dup2(devNull, 2);
            }
            ::execvp("redis-server", argv.data());
            ::_exit(127);
        }
        if (devNull >= 0) ::close(devNull);
        // Ready once it answers PING; a server that never comes up is a failure, not a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!Pings()) {
            int status = 0;
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = -1;
                throw std::runtime_error("redis-server exited at start; see " + dir + "/redis.log");
            }
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("redis-server did not start");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

private:
    bool Pings() const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0) return false;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, _socket.c_str(), sizeof address.sun_path - 1);
        bool ok = false;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            const char ping[] = "PING\r\n";
            char answer[16] = {};
            ok = ::write(fd, ping, sizeof ping - 1) == sizeof ping - 1 && ::read(fd, answer, sizeof answer - 1) > 0 &&
                 std::strncmp(answer, "+PONG", 5) == 0;
        }
        ::close(fd);
        return ok;
    }

    TempFolder _folder;
    std::string _socket;
    pid_t _pid = -1;
};

}  // namespace BrixoTest
