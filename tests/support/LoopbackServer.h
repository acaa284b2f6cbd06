/*
 * Answers HTTP requests on loopback from one background thread, one connection at a time and one
 * request per connection. The constructors fill the routes before the thread starts; after that
 * nothing changes them, so they are read without a lock. For each request the thread notes the hit
 * and the body under the mutex, then uses the hit number to pick the answer. Tests read those
 * records from their own thread through the same mutex.
 */
#pragma once
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackSocket.h"

namespace BrixoTest {

// A tiny HTTP/1.1 server for tests: each path answers with a canned raw
// response (status line, headers and body), or with a sequence of them, one
// per request, the last repeated; unknown paths get a 404.
class LoopbackServer {
public:
    explicit LoopbackServer(std::map<std::string, std::string> routes) {
        // A single answer becomes a sequence of one, which Serve() repeats for every hit.
        for (auto& [path, answer] : routes) _routes[path] = {std::move(answer)};
        Start();
    }
    struct InTurn {};  // a distinct overload: nested braces would make the two maps ambiguous
    LoopbackServer(InTurn, std::map<std::string, std::vector<std::string>> sequences) : _routes(std::move(sequences)) {
        Start();
    }
    ~LoopbackServer() {
        // Set before the shutdown, so a thread busy with a request leaves the loop once it is
        // done. The join must finish before the members go, because Serve() uses them.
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
    // The bodies of the requests served for the path, in order.
    std::vector<std::string> Bodies(const std::string& path) const {
        std::lock_guard lock(_hitsMutex);
        const auto it = _bodies.find(path);
        return it == _bodies.end() ? std::vector<std::string>{} : it->second;
    }

    // Each line in `headers` must bring its own "\r\n", as in "Retry-After: 5\r\n"; the "\r\n"
    // added after them is the blank line that ends the head.
    static std::string Answer(const std::string& status, const std::string& body, const std::string& headers = "") {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + headers + "\r\n" + body;
    }

private:
    void Start() {
        // Listening comes first, so a client connecting right after construction is queued even if
        // the thread has not reached accept() yet.
        _socket.Listen();
        _thread = std::thread([this] { Serve(); });
    }

    // Only these two spellings are found; any other counts as no body. The number parser skips the
    // space after the colon and stops at the line end.
    static std::size_t ContentLength(const std::string& head) {
        for (const char* name : {"Content-Length:", "content-length:"}) {
            const auto at = head.find(name);
            if (at != std::string::npos) return std::stoul(head.substr(at + std::string(name).size()));
        }
        return 0;
    }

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
            const auto headEnd = request.find("\r\n\r\n");
            const std::size_t length = headEnd == std::string::npos ? 0 : ContentLength(request.substr(0, headEnd));
            // The first reads may already hold part of the body. With the head ending at 60 and a
            // length of 12, reading goes on until 76 bytes are there.
            while (headEnd != std::string::npos && request.size() < headEnd + 4 + length) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<size_t>(got));
            }
            // For "GET /a HTTP/1.1" the path starts at 4 and runs to the space at 6, giving "/a".
            // A query string stays part of it.
            const auto start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            int hit = 0;
            {
                // Recorded before the answer is sent, so a test holding its answer already sees
                // the hit counted.
                std::lock_guard lock(_hitsMutex);
                hit = _hits[path]++;
                if (headEnd != std::string::npos) _bodies[path].push_back(request.substr(headEnd + 4));
            }
            const auto route = _routes.find(path);
            std::string answer = Answer("404 Not Found", "nothing here");
            // With three answers, hits 0, 1, 2, 3 take entries 0, 1, 2, 2. An empty sequence keeps
            // the 404, since its size minus one would wrap around.
            if (route != _routes.end() && !route->second.empty())
                answer = route->second[std::min<std::size_t>(static_cast<std::size_t>(hit), route->second.size() - 1)];
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    std::map<std::string, std::vector<std::string>> _routes;
    mutable std::mutex _hitsMutex;
    std::map<std::string, int> _hits;
    std::map<std::string, std::vector<std::string>> _bodies;
    LoopbackSocket _socket;
    std::atomic<bool> _stopping{false};
    std::thread _thread;
};

}  // namespace BrixoTest
