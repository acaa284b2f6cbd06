#pragma once
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "LoopbackSocket.h"

namespace BrixoTest {

// A tiny HTTP/1.1 server for tests: each path answers with a canned raw
// response (status line, headers and body); unknown paths get a 404.
class LoopbackServer {
public:
    explicit LoopbackServer(std::map<std::string, std::string> routes) : _routes(std::move(routes)) {
        _socket.Listen();
        _thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        _stopping = true;
        ::shutdown(_socket.Fd(), SHUT_RDWR);  // wakes accept()
        _thread.join();
    }

    std::string Url(const std::string& path) const { return _socket.Url(path); }
    int Port() const { return _socket.Port(); }
    // Requests served for the path so far.
    int Hits(const std::string& path) const {
        std::lock_guard lock(_hitsMutex);
        const auto it = _hits.find(path);
        return it == _hits.end() ? 0 : it->second;
    }

    static std::string Answer(const std::string& status, const std::string& body, const std::string& headers = "") {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + headers + "\r\n" + body;
    }

private:
    void Serve() {
        while (!_stopping) {
            const int client = ::accept(_socket.Fd(), nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<size_t>(got));
            }
            const auto start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            {
                std::lock_guard lock(_hitsMutex);
                ++_hits[path];
            }
            const auto route = _routes.find(path);
            const std::string answer = route != _routes.end() ? route->second : Answer("404 Not Found", "nothing here");
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    std::map<std::string, std::string> _routes;
    mutable std::mutex _hitsMutex;
    std::map<std::string, int> _hits;
    LoopbackSocket _socket;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
};

}  // namespace BrixoTest
