// The HTTP layer of brixo-scores under the cases that stopped its old one:
// idle and trickling connections, bodies past the limit, bodies on a GET,
// pipelining, long keep-alive connections and many clients. Each case is
// bounded in count and time and talks to loopback only.
//   brixo_http_bench [--case NAME] [--port P --pid PID]
// Without --port it serves a real brixo-scores over a private redis-server in
// this process; with it, it measures whatever listens there (PID: whose
// memory to read), so another HTTP layer can be measured on the same cases.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "RawHttpClient.h"
#include "RedisProcess.h"
#include "BenchServer.h"
#include "server/ScoreServer.h"

namespace {

using BrixoBench::NowMs;
using BrixoBench::Percentile;

using Clock = std::chrono::steady_clock;
using BrixoTest::RawHttpClient;
using namespace std::chrono_literals;

// The blank line at the end completes the request; the slow cases leave it out on purpose.
const std::string HEALTH = "GET /v1/health HTTP/1.1\r\nHost: bench\r\n\r\n";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Resident memory from the VmRSS line of /proc, in kB; pid 0 means this process. The offset 6
// skips "VmRSS:", and atol passes over the padding and stops before the unit. Without such a line
// the result is 0.
long RssKb(int pid) {
    std::ifstream status("/proc/" + (pid ? std::to_string(pid) : std::string("self")) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// A new connection's GET /v1/health, start to answer; negative when it failed.
double NewClientHealth(int port) {
    // The clock starts before the connection is made, so the figure includes connecting as well as
    // the answer.
    const auto start = Clock::now();
    try {
        RawHttpClient client(port);
        client.Send(HEALTH);
        const auto answer = client.Read(5s);
        if (!answer || answer->status != 200) return -1;
    } catch (const std::exception&) {
        return -1;
    }
    return Ms(Clock::now() - start);
}

void HealthUnderIdleAndSlow(int port, int) {
    std::vector<RawHttpClient> idle;
    for (int i = 0; i < 2'000; ++i) idle.emplace_back(port, ("127.0.1." + std::to_string(1 + i % 8)).c_str());
    std::vector<RawHttpClient> slow;
    for (int i = 0; i < 16; ++i) {
        slow.emplace_back(port, "127.0.2.1");
        // The headers lack their closing blank line, so the server has an unfinished request to
        // wait on.
        slow.back().Send("GET /v1/health HTTP/1.1\r\nHost: bench\r\n");
    }
    std::atomic<bool> done{false};
    std::thread trickle([&] {  // a header line every 2 s, as a slowloris client sends them
        for (int line = 0; !done; ++line) {
            for (auto& client : slow) client.Send("X-Slow-" + std::to_string(line) + ": 1\r\n");
            // The 2 s pause is cut into 100 ms naps so that the thread notices done soon and the
            // join below does not wait long.
            for (int i = 0; i < 20 && !done; ++i) std::this_thread::sleep_for(100ms);
        }
    });
    std::vector<double> latencies;
    int failed = 0;
    const auto until = Clock::now() + 8s;
    // Stops at 500 probes or after 8 s, whichever comes first; a probe already started may run
    // past that, up to its own read timeout.
    for (int i = 0; i < 500 && Clock::now() < until; ++i) {
        const double ms = NewClientHealth(port);
        if (ms < 0) ++failed;
        else latencies.push_back(ms);
    }
    // Must be set before the join, since the trickle thread loops until it sees it.
    done = true;
    trickle.join();
    std::printf(
        "idle-slow-health   2,000 idle + 16 slowloris: new client's health p50 %.2f ms, p99 %.2f ms, "
        "max %.2f ms (%zu answered, %d failed)\n",
        Percentile(latencies, 0.5), Percentile(latencies, 0.99), Percentile(latencies, 1.0), latencies.size(), failed);
}

// Streams a chunked body from a second thread while this one waits for the answer, so a refusal
// that comes before the end of the body is seen at once. The full body is 1,600 chunks of 65,536
// bytes, about 104.9 MB.
void ChunkedHuge(int port, int pid) {
    const long before = RssKb(pid);
    RawHttpClient client(port);
    client.Send("POST /v1/scores HTTP/1.1\r\nHost: bench\r\nTransfer-Encoding: chunked\r\n\r\n");
    std::atomic<long long> sent{0};
    std::atomic<bool> answered{false};
    const auto start = Clock::now();
    std::thread sender([&] {
        // Chunk sizes are written in hexadecimal, so the text 10000 announces the 0x10000 spaces
        // that follow.
        const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";  // 64 KiB
        for (int i = 0; i < 1600 && !answered; ++i) {
            // A failed send ends the thread without the closing chunk, as the connection takes no
            // more data.
            if (!client.Send(chunk)) return;
            sent += 0x10000;
        }
        client.Send("0\r\n\r\n");
    });
    const auto answer = client.Read(30s);
    answered = true;
    const double ms = Ms(Clock::now() - start);
    // Taken before the join, during which the sender may still finish the chunk it is on.
    const long long taken = sent;
    sender.join();
    std::printf("chunked-100mb      status %d after %.1f ms, %.1f MB sent before it, server RSS %+ld kB\n",
                answer ? answer->status : 0, ms, static_cast<double>(taken) / 1e6, RssKb(pid) - before);
}

// The body of the first GET is itself the text of a complete request. A server that reads the body
// by its Content-Length answers once; one that leaves it in the stream takes it for the next
// request and answers twice.
void GetWithBody(int port, int) {
    RawHttpClient client(port);
    const std::string hidden = "GET /v1/nowhere HTTP/1.1\r\nHost: bench\r\n\r\n";
    client.Send("GET /v1/health HTTP/1.1\r\nHost: bench\r\nContent-Length: " + std::to_string(hidden.size()) +
                "\r\n\r\n" + hidden);
    const auto first = client.Read(3s);
    // Silence for a second counts as the hidden request not having run.
    const auto second = client.Read(1s);
    std::printf("get-with-body      first answer %d, hidden request %s\n", first ? first->status : 0,
                second ? ("ran (" + std::to_string(second->status) + ")").c_str() : "not run");
}

// Sends two body bytes with neither Content-Length nor Transfer-Encoding, so nothing announces
// them. The time shows whether the server answers at once or waits for more; status 0 means no
// answer within 10 s.
void PostWithoutLength(int port, int) {
    RawHttpClient client(port);
    const auto start = Clock::now();
    client.Send("POST /v1/scores HTTP/1.1\r\nHost: bench\r\n\r\n{}");
    const auto answer = client.Read(10s);
    std::printf("post-no-length     status %d after %.1f ms\n", answer ? answer->status : 0, Ms(Clock::now() - start));
}

// All 100 requests go out before the first read, so the server has to queue or work through them
// on one connection. Counting stops at the first answer that fails to come within 3 s.
void Pipelined(int port, int) {
    RawHttpClient client(port);
    std::string burst;
    for (int i = 0; i < 100; ++i) burst += HEALTH;
    const auto start = Clock::now();
    client.Send(burst);
    int answered = 0;
    while (answered < 100 && client.Read(3s)) ++answered;
    std::printf("pipelined-100      %d of 100 answered in %.1f ms\n", answered, Ms(Clock::now() - start));
}

// Unlike the pipelined case, each request waits for the answer to the one before. The first failed
// send, missing answer or status other than 200 ends the count.
void KeepAlive(int port, int) {
    RawHttpClient client(port);
    int answered = 0;
    const auto start = Clock::now();
    for (int i = 0; i < 1'000; ++i) {
        if (!client.Send(HEALTH)) break;
        const auto answer = client.Read(3s);
        if (!answer || answer->status != 200) break;
        ++answered;
    }
    std::printf("keepalive-1000     %d of 1,000 answered on one connection in %.0f ms\n", answered,
                Ms(Clock::now() - start));
}

// A header line a second: when does the server cut it? (15 s at most)
void TrickleDeadline(int port, int) {
    RawHttpClient client(port);
    client.Send("GET /v1/health HTTP/1.1\r\nHost: bench\r\n");
    const auto start = Clock::now();
    bool closed = false;
    for (int line = 0; line < 15 && !closed; ++line) {
        client.Send("X-Slow-" + std::to_string(line) + ": 1\r\n");
        // The wait for a close also paces the loop: a connection that stays open uses the whole
        // second before the next header line.
        closed = client.ClosedWithin(1s);
    }
    if (closed) std::printf("trickle-deadline   cut after %.1f s\n", Ms(Clock::now() - start) / 1000);
    else std::printf("trickle-deadline   still open after 15 s\n");
}

// 128 keep-alive clients; `request` is what each sends 200 times.
void ManyClients(int port, const std::string& name, const std::string& request, int expected) {
    constexpr int CLIENTS = 128, CALLS = 200;
    // Each thread appends only to its own vector, so the latencies need no lock; they are merged
    // after the joins.
    std::vector<std::vector<double>> latencies(CLIENTS);
    std::atomic<int> failed{0};
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < CLIENTS; ++c)
        threads.emplace_back([&, c] {
            try {
                RawHttpClient client(port, ("127.0.5." + std::to_string(1 + c % 8)).c_str());
                for (int i = 0; i < CALLS; ++i) {
                    const auto t0 = Clock::now();
                    const auto answer = client.Send(request) ? client.Read(5s) : std::nullopt;
                    if (!answer || answer->status != expected) {
                        // A client gives up at its first bad answer and counts the calls it will
                        // not make too: failing at i = 150 adds 50.
                        failed += CALLS - i;
                        return;
                    }
                    latencies[c].push_back(Ms(Clock::now() - t0));
                }
            } catch (const std::exception&) {
                // Caught here because an exception that leaves a thread's function ends the whole
                // process.
                failed += CALLS;
            }
        });
    for (auto& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (auto& each : latencies) all.insert(all.end(), each.begin(), each.end());
    // The rate counts only answers with the expected status, over the time from before the first
    // thread starts until the last one ends.
    std::printf("%-18s %.0f answers/s, p50 %.2f ms, p99 %.2f ms, %d of %d failed\n", name.c_str(),
                static_cast<double>(all.size()) / seconds, Percentile(all, 0.5), Percentile(all, 0.99), failed.load(),
                CLIENTS * CALLS);
}

// Health asks Redis; a route that does not exist is the HTTP layer alone.
void ManyHealth(int port, int) { ManyClients(port, "clients-128", HEALTH, 200); }
void ManyNowhere(int port, int) {
    ManyClients(port, "clients-128-404", "GET /v1/nowhere HTTP/1.1\r\nHost: bench\r\n\r\n", 404);
}

void NulAndPath(int port, int) {
    // Each request gets a connection of its own, so the way the server ends one cannot affect the
    // next. A result of 0 means no answer within 3 s.
    const auto statusOf = [&](const std::string& request) {
        RawHttpClient client(port);
        client.Send(request);
        const auto answer = client.Read(3s);
        return answer ? answer->status : 0;
    };
    // The NUL is added as a char because a plain literal would be cut short there. The body is 2 +
    // 1 + 4 = 7 bytes, and Content-Length says 7.
    const std::string json = std::string("{}") + '\0' + "junk";
    std::printf("nul-after-json     status %d\n",
                statusOf("POST /v1/players HTTP/1.1\r\nHost: bench\r\nContent-Length: " + std::to_string(json.size()) +
                         "\r\n\r\n" + json));
    // The bytes FF and FE occur nowhere in valid UTF-8, so this path cannot be decoded as such.
    std::printf("non-utf8-path      status %d\n",
                statusOf("GET /v1/boards/\xFF\xFE/alltime HTTP/1.1\r\nHost: b\r\n\r\n"));
}

// One entry of the table that main walks in order; name is what --case must match exactly. Cases
// that read no memory ignore pid.
struct Case {
    const char* name;
    void (*run)(int port, int pid);
};
const Case CASES[] = {
    {"idle-slow-health", HealthUnderIdleAndSlow},
    {"chunked-100mb", ChunkedHuge},
    {"get-with-body", GetWithBody},
    {"post-no-length", PostWithoutLength},
    {"pipelined-100", Pipelined},
    {"keepalive-1000", KeepAlive},
    {"clients-128", ManyHealth},
    {"clients-128-404", ManyNowhere},
    {"trickle-deadline", TrickleDeadline},
    {"nul-and-path", NulAndPath},
};

}  // namespace

int main(int argc, char** argv) {
    std::string only;
    int port = 0, pid = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Every flag but --help takes a value, so a flag in last place prints the usage as well,
        // with exit code 2 instead of 0.
        if (flag == "--help" || i + 1 >= argc) {
            std::printf("usage: brixo_http_bench [--case NAME] [--port P --pid PID]\ncases:");
            for (const Case& c : CASES) std::printf(" %s", c.name);
            std::printf("\n");
            return flag == "--help" ? 0 : 2;
        }
        const char* value = argv[++i];
        if (flag == "--case") only = value;
        else if (flag == "--port") port = std::atoi(value);
        else if (flag == "--pid") pid = std::atoi(value);
        else {
            std::fprintf(stderr, "brixo_http_bench: unknown flag %s\n", flag.c_str());
            return 2;
        }
    }
    // 2,000 idle clients, and in-process their 2,000 accepted sockets too.
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    // A process may set its soft limit as high as its hard limit without privileges, so the
    // smaller of that and 16,384 is used.
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, 16'384);
    ::setrlimit(RLIMIT_NOFILE, &files);

    // Declared before the server so that it is destroyed after it: the server's Redis has to
    // outlive the server.
    std::unique_ptr<BrixoTest::RedisProcess> redis;
    std::unique_ptr<BrixoBench::BenchServer> server;
    if (port == 0) {
        redis = std::make_unique<BrixoTest::RedisProcess>();
        Scores::ServerConfig config;
        config.redis.socket = redis->Socket();
        // The server's clock stands still at 0 here, so its time does not move between cases.
        server = std::make_unique<BrixoBench::BenchServer>(config, [] { return int64_t{0}; });
        // From here both modes look alike to the cases. Unless --pid was given, pid is still 0 and
        // RssKb reads this process, which holds the server and the clients.
        port = server->Port();
        std::printf("brixo-scores (Boost.Beast) in this process, port %d\n", port);
    } else {
        std::printf("the server on port %d\n", port);
    }
    bool ran = false;
    for (const Case& c : CASES)
        if (only.empty() || only == c.name) {
            c.run(port, pid);
            ran = true;
        }
    // Stops the server while its Redis is still up; does nothing when an outside server was
    // measured.
    server.reset();
    // Only a --case name that matches no entry leads here, as an empty one runs them all.
    if (!ran) {
        std::fprintf(stderr, "brixo_http_bench: no case %s\n", only.c_str());
        return 2;
    }
    return 0;
}
