/*
 * Collects counts and timings in memory and renders them as Prometheus text. The recording methods
 * and Text take the same mutex, so one rendering shows all the series as they stood at a single
 * moment. RouteOf and ReasonOf touch no shared state: they reduce a path or a status to a label
 * value fit for Answered or Refused. Text writes label values between quotes as they are, so a
 * route or reason must hold no quote, backslash or line break.
 */
#include "server/ServerMetrics.h"

#include <cstdio>
#include <vector>

namespace Scores {

namespace {

// Nine significant digits print the bucket bounds as written, 0.0005 as "0.0005" and 5 as "5",
// while a long sum is rounded.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Stored buckets each count their own interval, but Prometheus wants every "le" line to include
// the smaller ones, hence the running total. Observations of 0.003 and 0.2 land in the 0.005 and
// 0.25 buckets: the lines read 0 up to 0.0025, 1 from 0.005 to 0.1, and 2 from 0.25 on. The
// parameter is `const auto&` because the struct is private to ServerMetrics and can't be named
// here.
void Histogram(std::string& out, const std::string& name, const std::string& labels, const auto& histogram) {
    const std::string prefix = labels.empty() ? "" : labels + ",";
    uint64_t cumulative = 0;
    for (std::size_t i = 0; i < ServerMetrics::BUCKETS.size(); ++i) {
        cumulative += histogram.buckets[i];
        out += name + "_bucket{" + prefix + "le=\"" + Number(ServerMetrics::BUCKETS[i]) + "\"} " +
               std::to_string(cumulative) + "\n";
    }
    // The last bucket comes from count, not from the running total, so that observations above the
    // largest bound are included.
    out += name + "_bucket{" + prefix + "le=\"+Inf\"} " + std::to_string(histogram.count) + "\n";
    const std::string braces = labels.empty() ? "" : "{" + labels + "}";
    out += name + "_sum" + braces + " " + Number(histogram.sum) + "\n";
    out += name + "_count" + braces + " " + std::to_string(histogram.count) + "\n";
}

}  // namespace

// Bounds are inclusive, and the break puts a value in one bucket at most. A value of 7 s fits none
// and shows up just in count and sum.
void ServerMetrics::Histogram::Add(double seconds) {
    for (std::size_t i = 0; i < BUCKETS.size(); ++i)
        if (seconds <= BUCKETS[i]) {
            ++buckets[i];
            break;
        }
    ++count;
    sum += seconds;
}

void ServerMetrics::Answered(const std::string& route, int status, double seconds) {
    std::lock_guard lock(_mutex);
    // The first answer for a pair creates its counter at zero, so a route and status appear in the
    // text once they have occurred.
    ++_answers[{route, status}];
    _latency[route].Add(seconds);
}

void ServerMetrics::RedisError() {
    std::lock_guard lock(_mutex);
    ++_redisErrors;
}

void ServerMetrics::Replayed(double seconds) {
    std::lock_guard lock(_mutex);
    _replays.Add(seconds);
}

void ServerMetrics::Refused(const std::string& reason) {
    std::lock_guard lock(_mutex);
    ++_refused[reason];
}

// The lock is held for the whole rendering, because the maps are walked directly; recorders wait
// until it ends.
std::string ServerMetrics::Text() const {
    std::lock_guard lock(_mutex);
    std::string out;
    out += "# HELP brixo_scores_requests_total Answers by route and HTTP status.\n";
    out += "# TYPE brixo_scores_requests_total counter\n";
    for (const auto& [key, count] : _answers)
        out += "brixo_scores_requests_total{route=\"" + key.first + "\",status=\"" + std::to_string(key.second) +
               "\"} " + std::to_string(count) + "\n";
    out += "# HELP brixo_scores_request_seconds Time from a request's headers to its answer, by route.\n";
    out += "# TYPE brixo_scores_request_seconds histogram\n";
    for (const auto& [route, histogram] : _latency)
        Scores::Histogram(out, "brixo_scores_request_seconds", "route=\"" + route + "\"", histogram);
    out += "# HELP brixo_scores_redis_errors_total Calls that failed because Redis was unreachable or failed.\n";
    out += "# TYPE brixo_scores_redis_errors_total counter\n";
    out += "brixo_scores_redis_errors_total " + std::to_string(_redisErrors) + "\n";
    out += "# HELP brixo_scores_replay_seconds Replays of reported games and their time.\n";
    out += "# TYPE brixo_scores_replay_seconds histogram\n";
    Scores::Histogram(out, "brixo_scores_replay_seconds", "", _replays);
    out += "# HELP brixo_scores_reports_refused_total Score reports refused, by reason.\n";
    out += "# TYPE brixo_scores_reports_refused_total counter\n";
    for (const auto& [reason, count] : _refused)
        out += "brixo_scores_reports_refused_total{reason=\"" + reason + "\"} " + std::to_string(count) + "\n";
    return out;
}

std::string ServerMetrics::RouteOf(const std::string& method, const std::string& path) {
    std::vector<std::string> s;
    // Splits the path and drops empty segments, so "/daily/x/" and "//daily/x" both count as two
    // segments.
    for (std::size_t at = 0; at < path.size();) {
        const std::size_t next = path.find('/', at);
        const std::size_t end = next == std::string::npos ? path.size() : next;
        if (end > at) s.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    const std::string verb = method == "HEAD" ? "GET" : method;
    const auto named = [&](const std::string& route) { return verb + " " + route; };
    if (s.size() == 1 && s[0] == "metrics") return named("/metrics");
    if (s.empty()) return named("/");
    if (s.size() == 2 && s[0] == "daily") return named("/daily/{date}");
    if (s.size() == 3 && s[0] == "boards") return named("/boards/{mode}/{period}");
    if (s.size() == 2 && s[0] == "players") return named("/players/{id}");
    // This also guards the code below, which reads s[1] without checking the size again.
    if (s.size() < 2 || s[0] != "v1") return "other";
    if (s.size() == 2 && (s[1] == "health" || s[1] == "session" || s[1] == "scores" || s[1] == "games" ||
                          s[1] == "players" || s[1] == "daily"))
        return named("/v1/" + s[1]);
    if (s[1] == "players" && s.size() == 3) return named("/v1/players/{id}");
    if (s[1] == "games" && s.size() == 3) return named("/v1/games/{id}");
    if (s[1] == "players" && s.size() == 4 && s[3] == "name") return named("/v1/players/{id}/name");
    if (s[1] == "boards" && s.size() == 4) return named("/v1/boards/{mode}/{period}");
    if (s[1] == "daily" && s.size() == 4 && s[3] == "board") return named("/v1/daily/{date}/board");
    // The size is tested before the later segments are read; keep that order when adding a route.
    if (s[1] == "daily" && s.size() == 6 && s[3] == "board" && s[4] == "around")
        return named("/v1/daily/{date}/board/around/{id}");
    if (s[1] == "boards" && s.size() == 6 && s[4] == "around") return named("/v1/boards/{mode}/{period}/around/{id}");
    // Paths that fit no template share one label without the method, so arbitrary addresses can't
    // each start a new series.
    return "other";
}

std::string ServerMetrics::ReasonOf(int status, bool namesAMove) {
    switch (status) {
        case 400: return "malformed";
        case 401: return "unauthorized";
        case 403: return "dealt-to-another";
        case 410: return "deal-expired";
        // The status alone doesn't tell these two apart, so the caller says whether the answer
        // named a move.
        case 422: return namesAMove ? "illegal-move" : "implausible";
        case 429: return "rate-limited";
        case 503: return "storage-unavailable";
        default: return "status-" + std::to_string(status);
    }
}

}  // namespace Scores
