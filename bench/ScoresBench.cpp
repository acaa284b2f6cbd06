// Load on brixo-scores over loopback: a private redis-server and the real
// server in this process, driven by a bounded number of keep-alive clients
// for a bounded time. Prints reports/s and rank queries/s with their p50 and
// p99 latency, and Redis memory per player, extrapolated to a million players
// from the players it filled.
//   brixo_scores_bench [--players N] [--clients N] [--seconds S]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "RedisProcess.h"
#include "data/names/BlackListAsset.h"
#include "data/names/BlackListMatcher.h"
#include "server/RedisConnection.h"
#include "server/ScoreServer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Account {
    std::string id;
    std::string token;
};

struct Phase {
    std::vector<double> latenciesMs;
    double seconds = 0;
    long failures = 0;
};

double Percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return values[at];
}

long long UsedMemory(const Scores::RedisAddress& address) {
    Scores::RedisConnection redis(address);
    const std::string info = redis.Command({"INFO", "memory"}).text;
    const auto at = info.find("used_memory:");
    return at == std::string::npos ? 0 : std::atoll(info.c_str() + at + std::strlen("used_memory:"));
}

// Runs `call` on `clients` threads, each with its own keep-alive connection,
// until `seconds` have passed (or, with a count, until that many calls are made).
template <class Call>
Phase Drive(int port, int clients, double seconds, long count, Call call) {
    Phase phase;
    std::vector<std::vector<double>> perClient(clients);
    std::atomic<long> issued{0}, failures{0};
    const auto start = Clock::now();
    const auto until = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            std::mt19937_64 random(static_cast<uint64_t>(c) * 7919 + 1);
            while (Clock::now() < until) {
                const long n = issued.fetch_add(1);
                if (count > 0 && n >= count) break;
                const auto t0 = Clock::now();
                if (!call(client, random, n)) failures.fetch_add(1);
                perClient[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
        });
    for (auto& t : threads) t.join();
    phase.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto& each : perClient) phase.latenciesMs.insert(phase.latenciesMs.end(), each.begin(), each.end());
    phase.failures = failures.load();
    return phase;
}

void Print(const char* what, Phase& phase) {
    const double n = static_cast<double>(phase.latenciesMs.size());
    std::printf("%-16s %9.0f /s   p50 %6.2f ms   p99 %6.2f ms   (%ld calls in %.1f s, %ld failed)\n", what,
                n / phase.seconds, Percentile(phase.latenciesMs, 0.50), Percentile(phase.latenciesMs, 0.99),
                static_cast<long>(n), phase.seconds, phase.failures);
}

}  // namespace

int main(int argc, char** argv) {
    long players = 20'000;
    int clients = 32;
    double seconds = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--players") players = std::max(100L, std::atol(argv[i + 1]));
        if (flag == "--clients") clients = std::clamp(std::atoi(argv[i + 1]), 1, 256);
        if (flag == "--seconds") seconds = std::clamp(std::atof(argv[i + 1]), 0.5, 120.0);
    }

    BrixoTest::RedisProcess redis;
    Scores::ServerConfig config;
    config.port = 0;
    config.redis.socket = redis.Socket();
    // httplib keeps a thread per keep-alive connection: one per client, and some spare.
    config.threads = static_cast<std::size_t>(clients) + 4;
    Fundamental::Authen::BlackListAsset words;
    words.rawBlacklist = R"(["bad"])";
    words.Build();
    const std::vector<std::string> modes{"classic", "border", "sudoku", "limit", "faster", "bomb"};
    Scores::ServerConfig serverConfig = config;
    Scores::ScoreServer server(
        serverConfig,
        Scores::ModeRules(Scores::ModeRules::ModesOf(std::string(BRIXO_ASSETS_DIR) + "/DefaultMaster.json"),
                          config.defaultCap),
        Scores::NameCheck(words),
        [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        },
        nullptr);
    const int port = server.Bind();
    std::thread serving([&] { server.Run(); });
    while (!server.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    Scores::RedisAddress address;
    address.socket = redis.Socket();
    const long long emptyMemory = UsedMemory(address);

    // Fill: each player signs in and reports one classic game.
    std::vector<Account> accounts(static_cast<std::size_t>(players));
    Phase fill = Drive(port, clients, 600, players, [&](httplib::Client& client, std::mt19937_64& random, long n) {
        auto made = client.Post("/v1/players", R"({"name":"Player"})", "application/json");
        if (!made || made->status != 201) return false;
        const auto body = nlohmann::json::parse(made->body);
        Account& account = accounts[static_cast<std::size_t>(n)];
        account = {body["playerId"], body["token"]};
        httplib::Headers auth{{"Authorization", "Bearer " + account.token}};
        const nlohmann::json report{{"mode", "classic"}, {"score", random() % 100'000}, {"gameId", "fill"}};
        auto sent = client.Post("/v1/scores", auth, report.dump(), "application/json");
        return sent && sent->status == 200;
    });
    const long long filledMemory = UsedMemory(address);

    std::printf("brixo-scores over loopback: %ld players, %d clients, %.0f s per phase\n", players, clients, seconds);
    Print("fill (2 calls)", fill);
    Phase reports = Drive(port, clients, seconds, 0, [&](httplib::Client& client, std::mt19937_64& random, long n) {
        const Account& account = accounts[random() % accounts.size()];
        httplib::Headers auth{{"Authorization", "Bearer " + account.token}};
        const nlohmann::json report{{"mode", modes[random() % modes.size()]},
                                    {"score", random() % 100'000},
                                    {"gameId", "r" + std::to_string(n)}};
        auto sent = client.Post("/v1/scores", auth, report.dump(), "application/json");
        return sent && sent->status == 200;
    });
    Print("reports", reports);
    Phase ranks = Drive(port, clients, seconds, 0, [&](httplib::Client& client, std::mt19937_64& random, long n) {
        // Half top pages at random depths, half around a random player.
        std::string path =
            n % 2 == 0 ? "/v1/boards/classic/alltime?count=20&start=" + std::to_string(random() % players)
                       : "/v1/boards/classic/alltime/around/" + accounts[random() % accounts.size()].id + "?count=20";
        auto got = client.Get(path.c_str());
        return got && got->status == 200;
    });
    Print("rank queries", ranks);

    const double perPlayer = static_cast<double>(filledMemory - emptyMemory) / static_cast<double>(players);
    std::printf("redis memory    %.0f bytes per player after the fill (account, one game, 3 mode and 3 total boards)\n",
                perPlayer);
    std::printf("                %.2f GB at 1,000,000 players (extrapolated)\n", perPlayer * 1e6 / 1e9);
    server.Stop();
    serving.join();
    return 0;
}
