// Load on brixo-scores's web pages over loopback: a private redis-server and
// the real server in this process, a day's daily challenge board and the
// classic board holding N players, then each page asked for by 32 keep-alive
// clients for a bounded time, beside the daily board's JSON answer.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "HttpLoad.h"
#include "RedisProcess.h"
#include "server/DailySchedule.h"
#include "server/RedisConnection.h"
#include "server/ScorePeriod.h"
#include "BenchServer.h"
#include "server/ScoreServer.h"

namespace {

using BrixoBench::NowMs;
using BrixoBench::Percentile;

// The defaults in this text are typed by hand; main sets the ones that count, so a change there
// has to be repeated here.
constexpr const char* USAGE =
    "usage: brixo_web_bench [--players N] [--clients N] [--seconds S] [--threads N]\n"
    "  --players N   players on the day's board and the classic board (default 100000)\n"
    "  --clients N   keep-alive clients (default 32)\n"
    "  --seconds S   length of each phase (default 5)\n"
    "  --threads N   the server's event-loop threads (default: brixo-scores' own, 16)\n";

// Fills a board and the players' hashes in Redis's own loop, 10,000 a call:
// ids "0000" and 12 digits, names "Player n", scores spread over 0..99,999.
constexpr const char* FILL = R"lua(
for n = tonumber(ARGV[1]), tonumber(ARGV[2]) do
  local id = string.format('0000%012d', n)
  redis.call('HSET', 'p:' .. id, 'th', 'x', 'n', 'Player ' .. n, 'tot', 0)
  local score = (n * 7919) % 100000
  redis.call('ZADD', KEYS[1], score * 4194304 + 4194303 - (n % 4194304), id)
  redis.call('ZADD', KEYS[2], score * 4194304 + 4194303 - (n % 4194304), id)
end
return 1
)lua";

}  // namespace

// The boards are filled before the first phase starts, and the phases run one after another, so no
// phase shares Redis with the filling.
int main(int argc, char** argv) {
    long players = 100'000;
    int clients = 32;
    double seconds = 5;
    std::size_t threads = Scores::ServerConfig{}.threads;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Each flag needs a value, so one in last place prints the usage to stderr and exits with
        // 2, while help exits with 0.
        if (flag == "--help" || flag == "-h" || i + 1 >= argc) {
            std::fputs(USAGE, flag == "--help" || flag == "-h" ? stdout : stderr);
            return flag == "--help" || flag == "-h" ? 0 : 2;
        }
        const char* value = argv[++i];
        // Text that is no number reads as 0 and is then clamped, so "--players x" means 100. The
        // lower bound also keeps the modulo by players further down from dividing by zero.
        if (flag == "--players") players = std::clamp(std::atol(value), 100L, 10'000'000L);
        else if (flag == "--clients") clients = std::clamp(std::atoi(value), 1, 512);
        else if (flag == "--seconds") seconds = std::clamp(std::atof(value), 0.5, 120.0);
        else if (flag == "--threads") threads = static_cast<std::size_t>(std::clamp(std::atoi(value), 1, 512));
        else return std::fputs(USAGE, stderr), 2;
    }

    // Declared before the server and so destroyed after it: Redis outlives the server that uses
    // its socket.
    BrixoTest::RedisProcess redis;
    Scores::ServerConfig config;
    config.redis.socket = redis.Socket();
    config.threads = threads;        // the event loop's, as brixo-scores runs by default
    config.dailyPageCacheMs = 1000;  // as brixo-scores keeps them
    const BrixoBench::BenchServer server(config);
    const int port = server.Port();

    // Read once, so the key filled below and the dated paths name the same day even when a run
    // passes midnight.
    const std::string date = Scores::DailySchedule::DateOf(Scores::DailySchedule::DayOf(NowMs()));
    Scores::RedisAddress address;
    address.socket = redis.Socket();
    Scores::RedisConnection admin(address);
    // The bounds are inclusive: 25,000 players make the calls 0..9999, 10000..19999 and
    // 20000..24999. The "2" tells EVAL that the next two arguments are KEYS. Player 1 gets 7919 *
    // 4194304 + 4194302; of two equal scores the lower n gets the larger value, for n below
    // 4194304. The largest value stays far below 2^53, so a sorted set's doubles hold it exactly.
    for (long from = 0; from < players; from += 10'000)
        admin.Command({"EVAL", FILL, "2", "db:" + date, "b:classic:all", std::to_string(from),
                       std::to_string(std::min(players, from + 10'000) - 1)});

    std::printf(
        "brixo-scores web pages over loopback: %ld players on the day's board (%s) and the classic board, "
        "%d clients, %.0f s per phase\n",
        players, date.c_str(), clients, seconds);
    // A constant seed: runs draw from the same sequence of starts and players.
    std::mt19937_64 random(7);
    const auto deep = [&] { return std::to_string(random() % static_cast<uint64_t>(players)); };
    const auto player = [&] {
        char id[32];
        // Same shape as the ids FILL writes, so each player drawn exists: 42 becomes
        // 0000000000000042.
        std::snprintf(id, sizeof id, "0000%012llu",
                      static_cast<unsigned long long>(random() % static_cast<uint64_t>(players)));
        return std::string(id);
    };
    const struct {
        const char* what;
        std::function<std::string()> path;
    } cases[] = {
        {"GET / (today's top 50)", [] { return std::string("/"); }},
        {"GET /daily/{today}?start=", [&] { return "/daily/" + date + "?start=" + deep(); }},
        {"GET /v1/daily/{today}/board", [&] { return "/v1/daily/" + date + "/board?count=20&start=" + deep(); }},
        {"GET /v1/boards/classic/alltime", [&] { return "/v1/boards/classic/alltime?count=20&start=" + deep(); }},
        {"GET /v1/health", [&] { return std::string("/v1/health"); }},
        {"GET /boards/classic/alltime?start=", [&] { return "/boards/classic/alltime?start=" + deep(); }},
        {"GET /players/{id}", [&] { return "/players/" + player(); }},
    };
    for (const auto& c : cases) {
        // The path is built inside the callback, so each request made there draws its own start or
        // player. The blank line ends the request.
        const BrixoBench::LoadPhase load = BrixoBench::HttpLoad::Run(port, clients, seconds, 200, [&](long) {
            return "GET " + c.path() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        });
        std::printf("%-36s %8.0f /s   p50 %6.2f ms   p99 %6.2f ms   (%zu calls, %ld failed)\n", c.what, load.Rate(),
                    Percentile(load.latenciesMs, 0.50), Percentile(load.latenciesMs, 0.99), load.latenciesMs.size(),
                    load.failures);
    }
    return 0;
}
