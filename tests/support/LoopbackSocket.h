#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace BrixoTest {

// A TCP socket bound to 127.0.0.1 on a kernel-chosen port, so parallel test
// runs never collide. Left unlistened it is a port where connecting is
// refused; Listen() makes it one that takes connections (and, if nobody
// accepts, never answers).
class LoopbackSocket {
public:
    LoopbackSocket() {
        _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (_fd < 0) Fail("socket");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Fail("bind");
        socklen_t length = sizeof address;
        if (::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) Fail("getsockname");
        _port = ntohs(address.sin_port);
    }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;
    ~LoopbackSocket() { Close(); }

    void Listen() {
        if (::listen(_fd, 16) != 0) Fail("listen");
    }
    void Close() {
        if (_fd >= 0) ::close(_fd);
        _fd = -1;
    }
    int Fd() const { return _fd; }
    int Port() const { return _port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    // A helper that quietly hands out port 0 would make every test using it
    // fail for the wrong reason.
    [[noreturn]] void Fail(const char* call) {
        const std::string why = std::strerror(errno);
        Close();
        throw std::runtime_error(std::string("loopback socket: ") + call + ": " + why);
    }

    int _fd = -1;
    int _port = 0;
};

}  // namespace BrixoTest
