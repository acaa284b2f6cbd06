#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace BrixoTest {

// A plain TCP client for HTTP tests that need what a library client will not
// send: trickled headers, pipelined requests, bodies that lie about their
// length. Connects from `from` (any 127.x address) to 127.0.0.1:port.
class RawHttpClient {
public:
    struct Answer {
        int status = 0;
        std::string head;  // status line and headers
        std::string body;
    };

    explicit RawHttpClient(int port, const char* from = "127.0.0.1") {
        _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (_fd < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &local.sin_addr);
        if (::bind(_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) Fail("bind");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Fail("connect");
    }
    RawHttpClient(const RawHttpClient&) = delete;
    RawHttpClient& operator=(const RawHttpClient&) = delete;
    RawHttpClient(RawHttpClient&& other) noexcept
        : _fd(other._fd), _pending(std::move(other._pending)), _closed(other._closed) {
        other._fd = -1;
    }
    ~RawHttpClient() {
        if (_fd >= 0) ::close(_fd);
    }

    // Whether all of it went out; false once the server has closed.
    bool Send(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // The next answer, or none when the connection ends or `wait` passes first.
    std::optional<Answer> Read(std::chrono::milliseconds wait = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + wait;
        while (true) {
            const std::size_t end = _pending.find("\r\n\r\n");
            if (end != std::string::npos) {
                Answer answer;
                answer.head = _pending.substr(0, end + 2);
                answer.status = std::atoi(answer.head.c_str() + answer.head.find(' ') + 1);
                std::size_t length = 0;
                if (const auto at = Lower(answer.head).find("\r\ncontent-length:"); at != std::string::npos)
                    length = std::strtoul(answer.head.c_str() + at + 17, nullptr, 10);
                if (_pending.size() >= end + 4 + length) {
                    answer.body = _pending.substr(end + 4, length);
                    _pending.erase(0, end + 4 + length);
                    return answer;
                }
            }
            if (!Receive(until)) return std::nullopt;
        }
    }

    // Whether the server closes the connection (end of stream or reset) within `wait`.
    bool ClosedWithin(std::chrono::milliseconds wait) {
        const auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until)
            if (!Receive(until)) return _closed;
        return false;
    }

    static std::string Lower(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

private:
    // Reads what has come; false at the end of the stream or the deadline.
    bool Receive(std::chrono::steady_clock::time_point until) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{_fd, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
        char chunk[64 * 1024];
        const ssize_t n = ::recv(_fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            _closed = true;
            return false;
        }
        _pending.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    [[noreturn]] void Fail(const char* call) {
        const std::string why = std::strerror(errno);
        ::close(_fd);
        _fd = -1;
        throw std::runtime_error(std::string("raw client: ") + call + ": " + why);
    }

    int _fd = -1;
    std::string _pending;
    bool _closed = false;
};

}  // namespace BrixoTest
