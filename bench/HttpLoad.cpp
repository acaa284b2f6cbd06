/*
 * Keeps a fixed number of connections busy with one request each until the time is up, then
 * reports latencies and failures. Run divides the clients among loops, gives each loop a thread
 * when there are several, and merges their results. Within a loop a client connects, sends,
 * gathers bytes until an answer is complete, and starts its next request on the same connection or
 * a new one. Several loops draw their requests from one maker behind a lock.
 */
#include "HttpLoad.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <mutex>
#include <thread>

namespace BrixoBench {

namespace {

using Clock = std::chrono::steady_clock;

// One connection and its current call. The first sent bytes of out have been handed to the socket,
// in may hold part of an answer, and busy means a call is in flight.
struct Client {
    int fd = -1;
    std::string out;
    std::size_t sent = 0;
    std::string in;
    Clock::time_point started;
    bool busy = false;
};

int Connect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // Without TCP_NODELAY the kernel may hold back a small segment, and that wait would count as
    // latency.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A non-blocking connect normally reports EINPROGRESS; the socket turns writable once it is
    // connected.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A whole answer at the front of `in`: its status, whether the server keeps
// the connection, and its length; 0 while it is not all there.
std::size_t Answer(const std::string& in, int& status, bool& keep) {
    const std::size_t end = in.find("\r\n\r\n");
    // The status code starts at offset 9, after "HTTP/1.1 ", and ends at 12, so a shorter text has
    // none to read.
    if (end == std::string::npos || in.size() < 12) return 0;
    status = std::atoi(in.c_str() + 9);
    std::size_t length = 0;
    keep = true;
    // Each round takes the text between two line ends, beginning after the status line, and stops
    // at the blank line.
    for (std::size_t at = in.find("\r\n"); at < end;) {
        const std::size_t next = in.find("\r\n", at + 2);
        std::string line = in.substr(at + 2, next - at - 2);
        // Header names may come in any case, so lines are lowered before they are compared.
        std::transform(line.begin(), line.end(), line.begin(), [](unsigned char ch) { return std::tolower(ch); });
        if (line.rfind("content-length:", 0) == 0) length = std::strtoul(line.c_str() + 15, nullptr, 10);
        if (line.rfind("connection:", 0) == 0 && line.find("close") != std::string::npos) keep = false;
        at = next;
    }
    // With the blank line found at 80 and a content length of 20 the answer takes 80 + 4 + 20 =
    // 104 bytes; at 103 the result is still 0.
    const std::size_t total = end + 4 + length;
    return in.size() >= total ? total : 0;
}

}  // namespace

namespace {

LoadPhase RunLoop(int port, int clients, double seconds, int expectedStatus, const HttpLoad::MakeRequest& make) {
    LoadPhase phase;
    const int poll = ::epoll_create1(EPOLL_CLOEXEC);
    std::vector<Client> all(static_cast<std::size_t>(clients));
    long next = 0;
    const auto start = Clock::now();
    const auto until = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // Also used to reconnect: closing the old socket takes it out of the epoll set, and half-read
    // input is dropped so that it cannot mix with the next answer.
    const auto open = [&](std::size_t i) {
        Client& c = all[i];
        if (c.fd >= 0) ::close(c.fd);
        c.fd = Connect(port);
        c.in.clear();
        c.sent = 0;
        if (c.fd < 0) return false;
        epoll_event event{};
        // Edge-triggered events report changes only, so the loop below must send and read until
        // the socket would block, or it could wait for an event that never comes.
        event.events = EPOLLIN | EPOLLOUT | EPOLLET;
        event.data.u64 = i;
        ::epoll_ctl(poll, EPOLL_CTL_ADD, c.fd, &event);
        return true;
    };
    const auto send = [&](std::size_t i) {
        Client& c = all[i];
        while (c.sent < c.out.size()) {
            const ssize_t n = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
            // A full buffer or an unfinished connect is no failure; the next writable event
            // carries on from sent.
            if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOTCONN;
            c.sent += static_cast<std::size_t>(n);
        }
        return true;
    };
    // Past the deadline the client goes idle instead of sending; callers in the event loop then
    // lower the busy count, which ends the loop at 0.
    const auto begin = [&](std::size_t i) {
        Client& c = all[i];
        c.busy = Clock::now() < until;
        if (!c.busy) return;
        c.out = make(next++);
        c.sent = 0;
        c.started = Clock::now();
        send(i);
    };
    int busy = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (open(i)) {
            begin(i);
            ++busy;
        }
    std::vector<epoll_event> events(static_cast<std::size_t>(clients));
    char buffer[16384];
    while (busy > 0) {
        // The 100 ms timeout lets the cut-off check below run even when no socket has news.
        const int ready = ::epoll_wait(poll, events.data(), clients, 100);
        for (int e = 0; e < ready; ++e) {
            const std::size_t i = events[static_cast<std::size_t>(e)].data.u64;
            Client& c = all[i];
            if (!c.busy) continue;
            bool broken = !send(i);
            for (;;) {
                const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
                if (n > 0) {
                    c.in.append(buffer, static_cast<std::size_t>(n));
                    continue;
                }
                if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) broken = true;
                break;
            }
            int status = 0;
            bool keep = true;
            // Looked at before broken, so an answer followed at once by a close still counts as
            // answered.
            if (const std::size_t used = Answer(c.in, status, keep)) {
                phase.latenciesMs.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - c.started).count());
                if (status != expectedStatus) ++phase.failures;
                c.in.erase(0, used);
                if ((!keep || broken) && !open(i)) {
                    c.busy = false;
                    --busy;
                    continue;
                }
                begin(i);
                if (!c.busy) --busy;
            } else if (broken) {
                // No answer: the call failed; the next goes on a new connection.
                ++phase.failures;
                if (open(i)) {
                    begin(i);
                    if (!c.busy) --busy;
                } else {
                    c.busy = false;
                    --busy;
                }
            }
        }
        // Calls in flight at the deadline get 10 s more to finish; those still open then count as
        // failures.
        if (Clock::now() > until + std::chrono::seconds(10)) {
            phase.failures += busy;  // a server that stopped answering
            break;
        }
    }
    phase.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (Client& c : all)
        if (c.fd >= 0) ::close(c.fd);
    ::close(poll);
    return phase;
}

}  // namespace

LoadPhase HttpLoad::Run(int port, int clients, double seconds, int expectedStatus, const MakeRequest& make) {
    // Rounds up, then clamps: 9 clients at 4 a loop need 3 loops, and 32 would need 8 but get 4.
    const int loops = std::clamp((clients + CLIENTS_PER_LOOP - 1) / CLIENTS_PER_LOOP, 1, MAX_LOOPS);
    if (loops == 1) return RunLoop(port, clients, seconds, expectedStatus, make);
    // The requests are made one at a time, in order, whichever loop asks.
    std::mutex making;
    long next = 0;
    // Ignores the loop's own call number, since each loop counts from 0 and the numbers would
    // repeat.
    const MakeRequest shared = [&](long) {
        std::lock_guard lock(making);
        return make(next++);
    };
    std::vector<LoadPhase> phases(static_cast<std::size_t>(loops));
    std::vector<std::thread> threads;
    for (int l = 0; l < loops; ++l)
        threads.emplace_back([&, l] {
            // The first loops take the remainder: 10 clients on 3 loops become 4, 3 and 3.
            const int share = clients / loops + (l < clients % loops ? 1 : 0);
            phases[static_cast<std::size_t>(l)] = RunLoop(port, share, seconds, expectedStatus, shared);
        });
    for (auto& thread : threads) thread.join();
    LoadPhase all;
    for (const LoadPhase& each : phases) {
        all.latenciesMs.insert(all.latenciesMs.end(), each.latenciesMs.begin(), each.latenciesMs.end());
        all.failures += each.failures;
        // The loops run side by side, so the longest one is the duration; adding them up would
        // make Rate too low.
        all.seconds = std::max(all.seconds, each.seconds);
    }
    return all;
}

}  // namespace BrixoBench
