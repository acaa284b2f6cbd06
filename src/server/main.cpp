// brixo-scores: the game's leaderboards and player accounts over HTTP+JSON,
// stored in Redis. Listens on loopback; put a TLS proxy in front of it before
// anyone outside this machine can reach it.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

#include "data/names/BlackListAsset.h"
#include "data/storage/AssetsFolder.h"
#include "server/ClientAddress.h"
#include "server/ConfigFile.h"
#include "server/ScoreServer.h"

using namespace Scores;

namespace {

// Each entry is split at its first '=', and what follows must be a whole number of zero or more.
// For "classic=500", eq is 7 and stoll reads 3 characters, which matches 11 - 7 - 1; "classic=5x"
// reads 1 of 2 and is refused. An empty mode name is refused too, and when a mode is given twice
// the later cap replaces the earlier one.
std::map<std::string, int64_t> ParseCaps(const std::vector<std::string>& entries) {
    std::map<std::string, int64_t> caps;
    for (const std::string& entry : entries) {
        const auto eq = entry.find('=');
        if (eq == std::string::npos || eq == 0) throw CLI::ValidationError("--mode-cap", "expected MODE=N: " + entry);
        try {
            std::size_t used = 0;
            const long long cap = std::stoll(entry.substr(eq + 1), &used);
            // stoll stops quietly at the first character it can't use, so the characters read are
            // compared with the length. This throw lands in the catch below together with stoll's
            // own invalid_argument and out_of_range, which are logic_errors too, so a bad number
            // of either kind gives the same message.
            if (used != entry.size() - eq - 1 || cap < 0) throw std::invalid_argument(entry);
            caps[entry.substr(0, eq)] = cap;
        } catch (const std::logic_error&) {
            throw CLI::ValidationError("--mode-cap", "expected MODE=N: " + entry);
        }
    }
    return caps;
}

// "HEADERS,BODY" in seconds (fractions allowed), both above zero.
void ParseDeadlines(const std::string& text, ServerConfig& config) {
    const auto comma = text.find(',');
    // Turns one part into milliseconds, rounded to the nearest: "2.5" gives 2500. !(value > 0)
    // also refuses NaN, which a test for value <= 0 would let through, and the upper limit is one
    // day. A second comma fails here as well: in "10,30,5" the body part is "30,5", of which stod
    // reads 2 of 4 characters.
    const auto seconds = [&](const std::string& part) {
        try {
            std::size_t used = 0;
            const double value = std::stod(part, &used);
            if (used != part.size() || !(value > 0) || value > 86'400) throw std::invalid_argument(part);
            return std::chrono::milliseconds(static_cast<int64_t>(value * 1000 + 0.5));
        } catch (const std::logic_error&) {
            throw CLI::ValidationError("--request-deadline", "expected HEADERS,BODY in seconds: " + text);
        }
    };
    // Has to come before the substr calls: npos + 1 wraps to 0, so a text without a comma would be
    // taken whole for both deadlines.
    if (comma == std::string::npos) throw CLI::ValidationError("--request-deadline", "expected HEADERS,BODY: " + text);
    config.headerDeadline = seconds(text.substr(0, comma));
    config.bodyDeadline = seconds(text.substr(comma + 1));
}

// The file's settings, each only where neither a flag nor the environment
// has set it: flags win over BRIXO_SCORES_*, which win over the file.
void ApplyConfigFile(CLI::App& app, const std::string& path) {
    // The file's values are gathered per option before any is applied. Were they added while
    // reading, the first mode-cap line would raise the option's count, and the test below would
    // then drop the second as already set.
    std::map<CLI::Option*, std::vector<std::string>> values;
    for (const auto& [name, value] : ConfigFile::Read(path)) {
        // These three are refused just like unknown names, so a file can neither name another file
        // nor make the server print something and exit.
        CLI::Option* option = name == "config" || name == "help" || name == "daily-schedule"
                                  ? nullptr
                                  : app.get_option_no_throw("--" + name);
        if (!option) throw CLI::ValidationError("--config", path + ": no setting '" + name + "'");
        values[option].push_back(value);
    }
    for (auto& [option, list] : values) {
        // A count above zero means the command line or the environment gave a value. The file's
        // whole list is then dropped, not merged: one --mode-cap flag hides all mode-cap lines of
        // the file.
        if (option->count() > 0) continue;
        for (const std::string& value : list) option->add_result(value);
        // Parsing is over by now, so the option must be told to check and convert its new results;
        // without this the variable bound to it would keep its default.
        option->run_callback();
    }
}

// "classic,border": the daily rotation, in order, no mode twice.
std::vector<std::string> ParseDailyModes(const std::string& text) {
    std::vector<std::string> modes;
    std::size_t at = 0;
    // With <= the loop still runs when at equals the size, so an empty text or a trailing comma
    // yields an empty mode and is refused. For "a,b", comma is 1 and then, through the min, 3; at
    // goes 0, 2, 4 and the loop ends.
    while (at <= text.size()) {
        const auto comma = std::min(text.find(',', at), text.size());
        const std::string mode = text.substr(at, comma - at);
        if (mode.empty() || std::find(modes.begin(), modes.end(), mode) != modes.end())
            throw CLI::ValidationError("--daily-modes", "expected MODE,MODE,... each once: " + text);
        modes.push_back(mode);
        at = comma + 1;
    }
    return modes;
}

}  // namespace

// Settings are settled first: defaults, then flags and environment, then the file, and only then
// the checks that need final values. After that the stop signals are blocked, and the program
// either prints the schedule or binds, serves and waits for the stopper thread. Exit codes are 0
// for a normal end, 2 when applying the file fails with a plain runtime error, 1 for later
// failures, and CLI11's own code for a bad setting.
int main(int argc, char** argv) {
    ServerConfig config;
    // Installed alone (the brixo-scores package), the server keeps the two
    // documents it reads in share/brixo-scores; else they are the game's.
    std::error_code noExe;
    // Two steps up from the binary: /usr/bin/brixo-scores gives /usr/share/brixo-scores. If the
    // link can't be read, own is only a relative path, which is why noExe is tested before the
    // file is looked for.
    const auto own =
        std::filesystem::read_symlink("/proc/self/exe", noExe).parent_path().parent_path() / "share/brixo-scores";
    const auto assets = !noExe && std::filesystem::is_regular_file(own / "DefaultMaster.json", noExe)
                            ? own
                            : Fundamental::AssetsFolder::Find(BRIXO_ASSETS_DIR);
    // Both paths must be set before their options are added below, because capture_default_str
    // takes the value shown in the help at that moment.
    config.masterDocument = (assets / "DefaultMaster.json").string();
    config.wordLists = (assets / "BlackList.json").string();
    std::vector<std::string> capEntries;

    CLI::App app{
        "brixo-scores: Brixo's leaderboards and player accounts over HTTP+JSON, stored in Redis.\n"
        "Every flag can also be set by the environment variable shown."};
    app.add_option("--host", config.host, "address to listen on (keep loopback; use a TLS proxy in front)")
        ->envname("BRIXO_SCORES_HOST")
        ->capture_default_str();
    app.add_option("--port", config.port, "port to listen on; 0 picks a free one")
        ->envname("BRIXO_SCORES_PORT")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--redis-socket", config.redis.socket, "Redis unix socket (wins over host and port)")
        ->envname("BRIXO_SCORES_REDIS_SOCKET");
    app.add_option("--redis-host", config.redis.host, "Redis host")
        ->envname("BRIXO_SCORES_REDIS_HOST")
        ->capture_default_str();
    app.add_option("--redis-port", config.redis.port, "Redis port")
        ->envname("BRIXO_SCORES_REDIS_PORT")
        ->check(CLI::Range(1, 65535))
        ->capture_default_str();
    app.add_option("--threads", config.threads,
                   "threads serving connections, each an event loop of its own over its share of them that runs "
                   "a request's route to its end (Redis calls, replays). Not a connection limit: idle connections "
                   "hold no thread")
        ->envname("BRIXO_SCORES_THREADS")
        ->check(CLI::Range(1, 1024))
        ->capture_default_str();
    app.add_option("--max-body", config.maxBodyBytes, "largest request body accepted, in bytes")
        ->envname("BRIXO_SCORES_MAX_BODY")
        ->check(CLI::Range(64, 64 * 1024 * 1024))
        ->capture_default_str();
    app.add_option("--max-connections", config.maxConnections, "open connections at most; past it new ones get 503")
        ->envname("BRIXO_SCORES_MAX_CONNECTIONS")
        ->check(CLI::Range(1, 1'000'000))
        ->capture_default_str();
    app.add_option("--max-connections-per-address", config.maxConnectionsPerAddress,
                   "open connections from one client address at most (the trusted proxy is not limited)")
        ->envname("BRIXO_SCORES_MAX_CONNECTIONS_PER_ADDRESS")
        ->check(CLI::Range(1, 1'000'000))
        ->capture_default_str();
    // Kept as text, like the daily modes and the grace further down, and parsed after the file has
    // been applied, so that one check covers a value from any source.
    std::string deadlines = "10,30";
    app.add_option("--request-deadline", deadlines,
                   "HEADERS,BODY: seconds a request may take to send its headers, then its body, in all")
        ->envname("BRIXO_SCORES_REQUEST_DEADLINE")
        ->capture_default_str();
    app.add_option("--trusted-proxy", config.trustedProxy,
                   "address of the proxy in front: only its X-Forwarded-For / X-Real-IP are believed")
        ->envname("BRIXO_SCORES_TRUSTED_PROXY");
    app.add_option("--master", config.masterDocument, "the game's master document (its modes)")
        ->envname("BRIXO_SCORES_MASTER")
        ->capture_default_str();
    app.add_option("--word-lists", config.wordLists, "name blacklist and whitelist (JSON)")
        ->envname("BRIXO_SCORES_WORD_LISTS")
        ->capture_default_str();
    app.add_option("--max-score", config.defaultCap, "highest score a report may carry, every mode")
        ->envname("BRIXO_SCORES_MAX_SCORE")
        ->check(CLI::Range(int64_t{0}, ScorePeriod::MAX_SCORE))
        ->capture_default_str();
    // This one has no environment variable; it comes from flags or the file. The entries stay text
    // until ParseCaps reads them.
    app.add_option("--mode-cap", capEntries, "MODE=N: a mode's own highest score (repeatable)");
    // What one client may ask; a rate of 0 turns that limit off.
    ClientLimits& limits = config.limits;
    app.add_option("--accounts-per-minute", limits.accounts.perMinute, "new players per client address a minute")
        ->envname("BRIXO_SCORES_ACCOUNTS_PER_MINUTE")
        ->check(CLI::Range(int64_t{0}, int64_t{60'000}))
        ->capture_default_str();
    app.add_option("--deals-per-minute", limits.deals.perMinute, "dealt games per player a minute")
        ->envname("BRIXO_SCORES_DEALS_PER_MINUTE")
        ->check(CLI::Range(int64_t{0}, int64_t{60'000}))
        ->capture_default_str();
    app.add_option("--renames-per-minute", limits.renames.perMinute, "name changes per player a minute")
        ->envname("BRIXO_SCORES_RENAMES_PER_MINUTE")
        ->check(CLI::Range(int64_t{0}, int64_t{60'000}))
        ->capture_default_str();
    app.add_option("--reports-per-minute", limits.reports.perMinute, "score reports per player a minute, steady")
        ->envname("BRIXO_SCORES_REPORTS_PER_MINUTE")
        ->check(CLI::Range(int64_t{0}, int64_t{60'000}))
        ->capture_default_str();
    app.add_option("--report-burst", limits.reports.burst, "score reports per player at once (a pending list)")
        ->envname("BRIXO_SCORES_REPORT_BURST")
        ->check(CLI::Range(int64_t{1}, int64_t{1'000'000}))
        ->capture_default_str();
    app.add_option("--open-games", limits.openGames, "dealt games a player may hold unreported; the oldest goes")
        ->envname("BRIXO_SCORES_OPEN_GAMES")
        ->check(CLI::Range(int64_t{1}, int64_t{100'000}))
        ->capture_default_str();
    std::string dailyModes = "classic,border,sudoku,bomb,limit,faster";
    app.add_option("--daily-modes", dailyModes, "the daily challenge's modes, one a day in turn (MODE,MODE,...)")
        ->envname("BRIXO_SCORES_DAILY_MODES")
        ->capture_default_str();
    std::string dailyGrace = "2h";
    app.add_option("--daily-grace", dailyGrace,
                   "how long after its day ends a daily attempt's report still goes on its board "
                   "(seconds, or with s, m or h; at most a week)")
        ->envname("BRIXO_SCORES_DAILY_GRACE")
        ->capture_default_str();
    config.dailyPageCacheMs = 1000;
    app.add_option("--daily-page-cache-ms", config.dailyPageCacheMs,
                   "milliseconds a page of a daily challenge board is kept before Redis is asked again "
                   "(a report through this server renews its day's pages at once; 0: never kept)")
        ->envname("BRIXO_SCORES_DAILY_PAGE_CACHE_MS")
        ->check(CLI::Range(int64_t{0}, int64_t{60'000}))
        ->capture_default_str();
    // 0 stands for "not asked for". The range check starts at 1, so a given flag can't be mistaken
    // for it.
    int scheduleDays = 0;
    app.add_option("--daily-schedule", scheduleDays,
                   "print the coming DAYS' dates and daily modes (never a seed) and exit")
        ->check(CLI::Range(1, 3660));
    std::string configPath;
    app.add_option("--config", configPath, "INI file of these settings (name = value, names without the dashes)")
        ->envname("BRIXO_SCORES_CONFIG");
    // Returns from main on a bad flag and also on --help, with the exit code CLI11 picks.
    CLI11_PARSE(app, argc, argv);
    try {
        // Comes after parsing because the path itself is a flag or an environment variable.
        // CLI::Error is a runtime_error, so its catch has to stand first to keep CLI11's message
        // and exit code.
        if (!configPath.empty()) ApplyConfigFile(app, configPath);
    } catch (const CLI::Error& e) {
        return app.exit(e);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "brixo-scores: %s\n", e.what());
        return 2;
    }
    // A steady rate allows as many at once: the burst of accounts, deals and renames is their rate.
    limits.accounts.burst = limits.accounts.perMinute;
    limits.deals.burst = limits.deals.perMinute;
    limits.renames.burst = limits.renames.perMinute;
    try {
        ParseDeadlines(deadlines, config);
        config.dailyModes = ParseDailyModes(dailyModes);
        const auto grace = DailySchedule::ParseDuration(dailyGrace);
        if (!grace)
            throw CLI::ValidationError("--daily-grace",
                                       "expected a duration up to a week (7200, 2h, 90m): " + dailyGrace);
        config.dailyGraceMs = *grace;
        // An empty address means no proxy is set and passes; any other text must be one that
        // Canonical can read.
        if (!config.trustedProxy.empty() && ClientAddress::Canonical(config.trustedProxy).empty())
            throw CLI::ValidationError("--trusted-proxy", "not an IP address: " + config.trustedProxy);
    } catch (const CLI::Error& e) {
        return app.exit(e);
    }

    std::mutex logMutex;
    // Called from several threads. The lock keeps a line and its newline together, and the flush
    // gets each line out at once even when stdout is a pipe or a file.
    const auto log = [&logMutex](const std::string& line) {
        std::lock_guard lock(logMutex);
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };

    // SIGTERM and SIGINT are taken by one thread that stops the server; the
    // others never see them, so no request is cut in the middle.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Threads inherit the mask of the thread that starts them, so this has to happen before the
    // server or the stopper is created. sigwait also needs the signals blocked; otherwise their
    // default action would end the process.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        config.caps = ParseCaps(capEntries);
        ModeRules rules(ModeRules::ModesOf(config.masterDocument), config.defaultCap, config.caps);
        const auto clock = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
        // The schedule is printed before word lists, server or port are touched, so it works
        // beside a running server.
        if (scheduleDays > 0) {
            // All modes are checked before the first line is printed, so a bad rotation gives an
            // error and no partial list.
            for (const std::string& mode : config.dailyModes)
                if (!rules.CapOf(mode))
                    throw std::runtime_error("--daily-modes: '" + mode + "' is not a mode of the game");
            const DailySchedule schedule(config.dailyModes, config.dailyGraceMs);
            const int64_t today = DailySchedule::DayOf(clock());
            // Today counts as the first day: with 3 days and today at 100, it prints 100, 101 and
            // 102.
            for (int64_t day = today; day < today + scheduleDays; ++day)
                std::printf("%s %s\n", DailySchedule::DateOf(day).c_str(), schedule.ModeOn(day).c_str());
            return 0;
        }
        NameCheck names(Fundamental::Authen::BlackListAsset::FromFile(config.wordLists));
        // rules and names are moved from here and must not be used afterwards. config is still
        // read for the log lines below.
        ScoreServer server(config, std::move(rules), std::move(names), clock, log);
        // Binding comes before the log line so that the line carries the real port, also when
        // --port is 0.
        const int port = server.Bind();
        log(nlohmann::json{{"event", "listening"},
                           {"host", config.host},
                           {"port", port},
                           {"redis", config.redis.Describe()},
                           {"threads", config.threads},
                           {"maxBody", config.maxBodyBytes},
                           {"maxConnections", config.maxConnections},
                           {"maxConnectionsPerAddress", config.maxConnectionsPerAddress},
                           {"trustedProxy", config.trustedProxy}}
                .dump());
        log(nlohmann::json{{"event", "daily"}, {"modes", config.dailyModes}, {"graceMs", config.dailyGraceMs}}.dump());
        // Settles who ends the run: whichever of the stopper and the main thread sets it first.
        // The other sees true and leaves the matter alone.
        std::atomic<bool> signalled{false};
        std::thread stopper([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            // True here means Run has already returned and the signal was only sent to wake this
            // thread, so there is nothing to stop or log.
            if (signalled.exchange(true)) return;
            log(nlohmann::json{{"event", "stopping"}, {"signal", signal}}.dump());
            server.Stop();
        });
        const bool served = server.Run();
        // Run can also end on its own (listen failure): wake the stopper.
        if (!signalled.exchange(true)) pthread_kill(stopper.native_handle(), SIGTERM);
        // The thread uses server, log and signalled by reference and must end before they go;
        // destroying a thread that is still joinable would also terminate the process.
        stopper.join();
        log(nlohmann::json{{"event", "stopped"}}.dump());
        return served ? 0 : 1;
    } catch (const CLI::Error& e) {
        // ParseCaps throws from inside this block, so a bad --mode-cap is still reported as a flag
        // error. The order matters, as CLI::Error is a std::exception too.
        return app.exit(e);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brixo-scores: %s\n", e.what());
        return 1;
    }
}
