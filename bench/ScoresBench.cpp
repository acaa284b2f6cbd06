// Load on brixo-scores over loopback: a private redis-server and the real
// server in this process, driven by a bounded number of keep-alive clients
// for a bounded time. For each client count it measures score reports (its
// clients on one event loop, as redis-benchmark's are)
// through the server, then the same report script called straight by
// redis-benchmark (EVALSHA, same Redis, same kind of arguments), and prints
// both with their ratio; then rank queries, and Redis memory per player
// extrapolated to a million players; last, pages of today's daily challenge
// board with 100,000 players on it (alone with --daily-only).
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "HttpLoad.h"
#include "RedisProcess.h"
#include "server/DailyScripts.h"
#include "server/DailyStore.h"
#include "server/DealtGameId.h"
#include "server/RedisConnection.h"
#include "BenchServer.h"
#include "server/ScoreServer.h"

namespace {

using BrixoBench::NowMs;
using BrixoBench::Percentile;

using Clock = std::chrono::steady_clock;

constexpr const char* USAGE =
    "usage: brixo_scores_bench [--players N] [--clients N[,N...]] [--seconds S] [--no-redis-benchmark]\n"
    "                          [--daily-players N] [--daily-only] [--threads N]\n"
    "  --players N            players made before the measures (default 20000)\n"
    "  --clients LIST         client counts to measure reports at (default 8,32,128)\n"
    "  --seconds S            length of each phase (default 5)\n"
    "  --no-redis-benchmark   measure the server alone\n"
    "  --daily-players N      players on today's daily challenge board (default 100000)\n"
    "  --daily-only           measure the daily challenge board alone (32 clients)\n"
    "  --threads N            the server's event-loop threads (default: brixo-scores' own, 16)\n";

// Every bench player shares one secret: redis-benchmark can then name any of
// them by number and still pass the token check.
constexpr const char* SECRET = "5ec7e75ec7e75ec7e75ec7e75ec7e75ec7e75ec7e75ec7e75ec7e75ec7e75ec7";

struct Options {
    long players = 20'000;
    std::vector<int> clients{8, 32, 128};
    double seconds = 5;
    bool redisBenchmark = true;
    long dailyPlayers = 100'000;
    bool dailyOnly = false;
    std::size_t threads = Scores::ServerConfig{}.threads;
};

struct Phase {
    std::vector<double> latenciesMs;
    double seconds = 0;
    long failures = 0;
    double Rate() const { return static_cast<double>(latenciesMs.size()) / seconds; }
};

// Bench players are "0000" and 12 decimal digits: the form redis-benchmark's __rand_int__ gives.
std::string PlayerId(long n) {
    char id[32];
    std::snprintf(id, sizeof id, "0000%012ld", n);
    return id;
}

long long UsedMemory(Scores::RedisConnection& redis) {
    const std::string info = redis.Command({"INFO", "memory"}).text;
    const auto at = info.find("used_memory:");
    return at == std::string::npos ? 0 : std::atoll(info.c_str() + at + std::strlen("used_memory:"));
}

// Runs `call` on `clients` threads, each with its own keep-alive connection,
// until `seconds` have passed (or, with a count, until that many calls are made).
template <class Call>
Phase Drive(int port, int clients, double seconds, long count, Call call) {
    Phase phase;
    // Each thread appends only to its own list and the outer vector never grows, so no lock is
    // needed; the lists are merged after the joins.
    std::vector<std::vector<double>> perClient(clients);
    std::atomic<long> issued{0}, failures{0};
    const auto start = Clock::now();
    const auto until = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> threads;
    // c is captured by value because the loop changes it; the rest is shared by reference, which
    // holds since the threads are joined before Drive returns.
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            // Fixed seeds, 1 for client 0 and 7920 for client 1, give each client its own
            // sequence, and the same one again in every phase.
            std::mt19937_64 random(static_cast<uint64_t>(c) * 7919 + 1);
            // The deadline is checked only between calls, so a call under way finishes late and
            // phase.seconds can exceed the limit.
            while (Clock::now() < until) {
                // Hands out each number once, so a callback can use n as an index or id. With
                // count 100 the calls get 0 to 99; with count 0 time alone ends the run.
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

void Print(const std::string& what, const Phase& phase) {
    std::printf("%-26s %9.0f /s   p50 %6.2f ms   p99 %6.2f ms   (%zu calls in %.1f s, %ld failed)\n", what.c_str(),
                phase.Rate(), Percentile(phase.latenciesMs, 0.50), Percentile(phase.latenciesMs, 0.99),
                phase.latenciesMs.size(), phase.seconds, phase.failures);
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

struct ScriptRate {
    double perSecond = 0;
    double p50 = 0, p99 = 0;
    bool ok = false;
};

// redis-benchmark of the report script with the arguments the server sends,
// players and games drawn at random: the script's own rate on this Redis.
ScriptRate RedisBenchmark(const std::string& socket, const std::string& sha, int clients, long calls, long players,
                          const Scores::ScoreStore::ScriptCall& call) {
    std::string command = "redis-benchmark -s " + Quoted(socket) + " -c " + std::to_string(clients) + " -n " +
                          std::to_string(calls) + " -r " + std::to_string(players) + " --csv EVALSHA " + sha + " " +
                          std::to_string(call.keys.size());
    for (const std::string& k : call.keys) command += " " + Quoted(k);
    for (const std::string& a : call.args) command += " " + Quoted(a);
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    if (::pclose(pipe) != 0) return {};
    // --csv: a header, then "test","rps","avg","min","p50","p95","p99","max".
    const auto last = out.find_last_of('\n', out.size() - 2);
    std::vector<std::string> fields;
    std::stringstream line(out.substr(last == std::string::npos ? 0 : last + 1));
    for (std::string field; std::getline(line, field, ',');) {
        field.erase(std::remove(field.begin(), field.end(), '"'), field.end());
        fields.push_back(field);
    }
    if (fields.size() < 7) return {};
    try {
        return {std::stod(fields[1]), std::stod(fields[4]), std::stod(fields[6]), true};
    } catch (const std::exception&) {
        return {};
    }
}

ScriptRate RedisBenchmark(const std::string& socket, const std::string& sha, int clients, long calls, long players) {
    Scores::GameReport report{
        "classic", 0, "r__rand_int__", std::nullopt, std::nullopt, Scores::ReportClaim::Unverified, "", ""};
    constexpr int64_t MARK = 987'654'321;  // where the score goes, replaced below
    report.score = MARK;
    const Scores::Credential who{"0000__rand_int__", Scores::TokenCodec::HashSecret(SECRET)};
    Scores::ScoreStore::ScriptCall call =
        Scores::ScoreStore::ReportCall(who, report, NowMs(), Scores::ClientLimits{}.reports);
    // Scores drawn as the server's reports draw them (0 to players - 1): a
    // fixed low score would rarely beat a best and skip the boards' writes.
    std::replace(call.args.begin(), call.args.end(), std::to_string(MARK), std::string("__rand_int__"));
    return RedisBenchmark(socket, sha, clients, calls, players, call);
}

// Today's daily challenge board with `players` entries, written straight into
// Redis as DailyStore keeps it (the board, each entry's attempt, the day's
// seed; players past the `made` ones get their account first), then its
// pages asked by 32 clients: half the top page, half a page at a random
// depth. Prints the figure and Redis's bytes per entry.
void DailyBoard(int port, Scores::RedisConnection& admin, long players, long made, double seconds,
                const std::string& benchSocket) {
    const std::string date = Scores::DailySchedule::DateOf(Scores::DailySchedule::DayOf(NowMs()));
    const std::string hash = Scores::TokenCodec::HashSecret(SECRET);
    for (long n = made; n < players; ++n)
        admin.Command({"HSET", "p:" + PlayerId(n), "th", hash, "n", "Player", "tot", "0"});
    const long long before = UsedMemory(admin);
    admin.Command({"SET", Scores::DailyStore::DayKey(date), "classic 0123456789abcdef"});
    std::mt19937_64 random(11);
    for (long from = 0; from < players; from += 1000) {
        std::vector<std::string> board{"ZADD", Scores::DailyStore::BoardKey(date)};
        std::vector<std::string> attempts{"HSET", Scores::DailyStore::AttemptsKey(date)};
        for (long n = from; n < std::min(players, from + 1000); ++n) {
            const int64_t score = static_cast<int64_t>(random() % 100'000);
            board.push_back(std::to_string(Scores::ScorePeriod::Composite(score, n)));
            board.push_back(PlayerId(n));
            attempts.push_back(PlayerId(n));
            attempts.push_back(Scores::DealtGameId::Make(NowMs(), "0123456789abcdef", PlayerId(n), "89abcdef", true));
        }
        admin.Command(board);
        admin.Command(attempts);
    }
    const long long after = UsedMemory(admin);
    // The top page, which everyone asks (kept a second by the server), then
    // pages at random depths, each asked of Redis.
    double rate = 0;
    for (const bool top : {true, false}) {
        const BrixoBench::LoadPhase load = BrixoBench::HttpLoad::Run(port, 32, seconds, 200, [&](long) {
            const uint64_t depth = top ? 0 : random() % static_cast<uint64_t>(players);
            return "GET /v1/daily/" + date + "/board?count=20&start=" + std::to_string(depth) +
                   " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        });
        Print(top ? "daily board top, 32 cl." : "daily board deep, 32 cl.",
              {load.latenciesMs, load.seconds, load.failures});
        rate = load.Rate();
    }
    std::printf(
        "                %ld players on %s's board, 20 rows a page (goal: p99 under 5 ms); %.0f bytes\n"
        "                per entry (board and attempt; its kept game not counted)\n",
        players, date.c_str(), static_cast<double>(after - before) / static_cast<double>(players));
    if (benchSocket.empty()) return;
    // The page's one script alone, as the server calls it: the top page, and
    // pages around random players (a page at a random depth, as above).
    const std::string sha = admin.Command({"SCRIPT", "LOAD", Scores::DailyScripts::RANGE}).text;
    const long calls = std::max(10'000L, static_cast<long>(rate * seconds));
    for (const bool top : {true, false}) {
        Scores::ScoreStore::ScriptCall page;
        page.keys = {Scores::DailyStore::BoardKey(date), Scores::DailyStore::AttemptsKey(date),
                     Scores::DailyStore::DayKey(date)};
        page.args =
            top ? std::vector<std::string>{"r", "0", "19"} : std::vector<std::string>{"a", "0000__rand_int__", "20"};
        const ScriptRate script = RedisBenchmark(benchSocket, sha, 32, calls, players, page);
        if (!script.ok) {
            std::printf("  redis-benchmark did not run (is it installed?)\n");
            return;
        }
        std::printf("%-26s %9.0f /s   p50 %6.2f ms   p99 %6.2f ms   (%s, the script alone)\n", "  script, 32 clients",
                    script.perSecond, script.p50, script.p99, top ? "the top page" : "at random depths");
    }
}

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            std::fputs(USAGE, stdout);
            std::exit(0);
        }
        if (flag == "--no-redis-benchmark") {
            options.redisBenchmark = false;
            continue;
        }
        if (flag == "--daily-only") {
            options.dailyOnly = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        try {
            if (flag == "--players") {
                options.players = std::clamp(std::stol(value), 100L, 10'000'000L);
            } else if (flag == "--daily-players") {
                options.dailyPlayers = std::clamp(std::stol(value), 100L, 10'000'000L);
            } else if (flag == "--threads") {
                options.threads = static_cast<std::size_t>(std::clamp(std::stoi(value), 1, 512));
            } else if (flag == "--seconds") {
                options.seconds = std::clamp(std::stod(value), 0.5, 120.0);
            } else if (flag == "--clients") {
                options.clients.clear();
                std::stringstream list(value);
                for (std::string each; std::getline(list, each, ',');)
                    options.clients.push_back(std::clamp(std::stoi(each), 1, 512));
                if (options.clients.empty()) return false;
            } else {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fputs(USAGE, stderr);
        return 2;
    }

    BrixoTest::RedisProcess redis;
    Scores::ServerConfig config;
    config.redis.socket = redis.Socket();
    // The event loop's threads as brixo-scores runs them by default, --threads overrides.
    config.threads = options.threads;
    config.dailyPageCacheMs = 1000;  // as brixo-scores keeps them by default
    const BrixoBench::BenchServer server(config);
    const int port = server.Port();

    Scores::RedisAddress address;
    address.socket = redis.Socket();
    Scores::RedisConnection admin(address);
    const long long emptyMemory = UsedMemory(admin);
    // Players as the server stores them (ScoreStore::CreatePlayer), all with one secret.
    const std::string hash = Scores::TokenCodec::HashSecret(SECRET);
    for (long n = 0; n < options.players; ++n)
        admin.Command({"HSET", "p:" + PlayerId(n), "th", hash, "n", "Player", "tot", "0"});
    if (options.dailyOnly) {
        std::printf("brixo-scores over loopback: the daily challenge board, %.0f s\n", options.seconds);
        DailyBoard(port, admin, options.dailyPlayers, options.players, options.seconds,
                   options.redisBenchmark ? redis.Socket() : "");
        return 0;
    }
    const auto token = [](long n) { return PlayerId(n) + "." + SECRET; };
    const auto report = [&](httplib::Client& client, long player, int64_t score, const std::string& gameId) {
        const httplib::Headers auth{{"Authorization", "Bearer " + token(player)}};
        const nlohmann::json body{{"mode", "classic"}, {"score", score}, {"gameId", gameId}, {"playedAt", NowMs()}};
        auto sent = client.Post("/v1/scores", auth, body.dump(), "application/json");
        return sent && sent->status == 200;
    };

    // Fill: each player reports one classic game.
    Phase fill = Drive(port, 32, 600, options.players, [&](httplib::Client& client, std::mt19937_64& random, long n) {
        return report(client, n, static_cast<int64_t>(random() % 100'000), "fill");
    });
    const long long filledMemory = UsedMemory(admin);
    const std::string sha = admin.Command({"SCRIPT", "LOAD", Scores::ScoreStore::ReportScript()}).text;

    std::printf("brixo-scores over loopback: %ld players, %.0f s per phase; reports are unverified (no replay)\n",
                options.players, options.seconds);
    Print("fill (1 report each)", fill);
    std::mt19937_64 random(7);
    const auto reportRequest = [&](long n) {
        const long player = static_cast<long>(random() % static_cast<uint64_t>(options.players));
        const std::string body = nlohmann::json{
            {"mode", "classic"},
            {"score", static_cast<int64_t>(random() % static_cast<uint64_t>(options.players))},
            {"gameId", "r" + std::to_string(n)},
            {"playedAt", NowMs()}}.dump();
        return "POST /v1/scores HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token(player) +
               "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
               body;
    };
    for (int clients : options.clients) {
        const BrixoBench::LoadPhase load =
            BrixoBench::HttpLoad::Run(port, clients, options.seconds, 200, reportRequest);
        const Phase reports{load.latenciesMs, load.seconds, load.failures};
        Print("reports, " + std::to_string(clients) + " clients", reports);
        if (!options.redisBenchmark) continue;
        const long calls = std::max(10'000L, static_cast<long>(reports.Rate() * options.seconds));
        const ScriptRate script = RedisBenchmark(redis.Socket(), sha, clients, calls, options.players);
        if (!script.ok) {
            std::printf("  redis-benchmark did not run (is it installed?)\n");
            continue;
        }
        std::printf("%-26s %9.0f /s   p50 %6.2f ms   p99 %6.2f ms   server/script %.2f\n",
                    ("  script, " + std::to_string(clients) + " clients").c_str(), script.perSecond, script.p50,
                    script.p99, reports.Rate() / script.perSecond);
    }
    Phase ranks = Drive(port, 32, options.seconds, 0, [&](httplib::Client& client, std::mt19937_64& random, long n) {
        // Half top pages at random depths, half around a random player.
        const uint64_t players = static_cast<uint64_t>(options.players);
        std::string path =
            n % 2 == 0
                ? "/v1/boards/classic/alltime?count=20&start=" + std::to_string(random() % players)
                : "/v1/boards/classic/alltime/around/" + PlayerId(static_cast<long>(random() % players)) + "?count=20";
        auto got = client.Get(path.c_str());
        return got && got->status == 200;
    });
    Print("rank queries, 32 clients", ranks);

    const double perPlayer = static_cast<double>(filledMemory - emptyMemory) / static_cast<double>(options.players);
    std::printf("redis memory    %.0f bytes per player after the fill (account, one game, 3 mode and 3 total boards)\n",
                perPlayer);
    std::printf("                %.2f GB at 1,000,000 players (extrapolated)\n", perPlayer * 1e6 / 1e9);
    DailyBoard(port, admin, options.dailyPlayers, options.players, options.seconds,
               options.redisBenchmark ? redis.Socket() : "");
    return 0;
}
