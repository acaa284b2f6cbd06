/*
 * Reduces a list of GameRecords to the figures printed for a mode. Text and Json both go through
 * Compute, which works from the whole list on each call, so they agree with each other and records
 * added in between are counted. Nothing is cached in SimStats.
 */
#include "SimStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace Blocks::Sim {

namespace {

// These names become the keys of the ends map and so appear in both outputs.
const char* EndName(EndGame e) {
    switch (e) {
        case EndGame::None: return "None";
        case EndGame::OutOfMove: return "OutOfMove";
        case EndGame::TimeOut: return "TimeOut";
        case EndGame::BoomExplode: return "BoomExplode";
    }
    return "None";
}

// After Compute, placements, rows, columns, regions and rings are averages per game, while
// revives, deals and fallbackDeals stay totals over the run.
struct Figures {
    std::size_t games = 0;
    double scoreMean = 0, scoreMedian = 0, scoreP90 = 0, scoreMax = 0;
    double placements = 0, rows = 0, columns = 0, regions = 0, rings = 0, revives = 0;
    long deals = 0, fallbackDeals = 0;
    double dealMeanMicros = 0, dealMaxMicros = 0;
    std::map<std::string, int> ends;
};

// Value at the nearest rank, for p from 0 to 1. With ten values, 0.9 gives 8.1 + 0.5, cut to index
// 8, the ninth smallest; 0.5 gives index 5, the upper of the two middle ones. The vector is taken
// by value, so sorting leaves the caller's order alone.
double Rank(std::vector<double> v, double p) {
    // Must come first: size() - 1 is unsigned and would wrap on an empty list.
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

Figures Compute(const std::vector<GameRecord>& games) {
    Figures f;
    f.games = games.size();
    // Leaves all figures zero and ends empty, and keeps the divisions below from dividing by zero.
    if (games.empty()) return f;
    std::vector<double> scores;
    double dealSum = 0;
    for (const GameRecord& g : games) {
        scores.push_back(g.score);
        f.scoreMean += g.score;
        f.placements += g.placements;
        f.rows += g.rows;
        f.columns += g.columns;
        f.regions += g.regions;
        f.rings += g.rings;
        f.revives += g.revives;
        f.deals += g.deals;
        f.fallbackDeals += g.fallbackDeals;
        for (double us : g.dealMicros) {
            dealSum += us;
            f.dealMaxMicros = std::max(f.dealMaxMicros, us);
        }
        // A missing key starts at 0, so only endings that occurred are listed, in alphabetical
        // order.
        ++f.ends[EndName(g.ended)];
    }
    const double n = static_cast<double>(games.size());
    f.scoreMean /= n;
    f.placements /= n;
    f.rows /= n;
    f.columns /= n;
    f.regions /= n;
    f.rings /= n;
    f.scoreMedian = Rank(scores, 0.5);
    f.scoreP90 = Rank(scores, 0.9);
    f.scoreMax = Rank(scores, 1.0);
    // Averaged over deals, not games: two games with 3 and 5 deals divide the sum by 8.
    f.dealMeanMicros = f.deals ? dealSum / static_cast<double>(f.deals) : 0;
    return f;
}

}  // namespace

std::string SimStats::Text() const {
    const Figures f = Compute(games);
    std::string ends;
    // Each entry brings its own leading space, as in " OutOfMove=9 TimeOut=1".
    for (const auto& [name, count] : f.ends) ends += fmt::format(" {}={}", name, count);
    return fmt::format(
        "mode {}: {} games\n"
        "  score      mean {:.1f}  median {:.0f}  p90 {:.0f}  max {:.0f}\n"
        "  per game   placements {:.1f}  rows {:.2f}  columns {:.2f}  regions {:.2f}  rings {:.2f}\n"
        "  ends      {}\n"
        "  revives    {:.0f} taken\n"
        "  deals      {} ({} fallback)  time mean {:.1f} us  max {:.1f} us\n",
        modeId, f.games, f.scoreMean, f.scoreMedian, f.scoreP90, f.scoreMax, f.placements, f.rows, f.columns, f.regions,
        f.rings, ends, f.revives, f.deals, f.fallbackDeals, f.dealMeanMicros, f.dealMaxMicros);
}

std::string SimStats::Json() const {
    const Figures f = Compute(games);
    nlohmann::json j = {
        {"mode", modeId},
        {"games", f.games},
        {"score", {{"mean", f.scoreMean}, {"median", f.scoreMedian}, {"p90", f.scoreP90}, {"max", f.scoreMax}}},
        {"placementsPerGame", f.placements},
        {"clearsPerGame", {{"rows", f.rows}, {"columns", f.columns}, {"regions", f.regions}, {"rings", f.rings}}},
        {"ends", f.ends},
        {"revives", f.revives},
        {"deals", f.deals},
        {"fallbackDeals", f.fallbackDeals},
        {"dealMicros", {{"mean", f.dealMeanMicros}, {"max", f.dealMaxMicros}}},
    };
    // Without an indent argument the object stays on one line; the caller adds the newline.
    return j.dump();
}

}  // namespace Blocks::Sim
