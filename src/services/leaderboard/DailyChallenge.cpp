/*
 * Keeps the state of the service's daily game. A routine asks for it when signed in and no current
 * day is held, and the answer is stored on this machine together with what happened to the attempt
 * here. BeginAttempt marks the start, and results come back through the reportAnswered hook that
 * the constructor sets and the destructor clears. These paths change _day, store it and then fire
 * _changed. The phase and the texts are worked out on request from _day and the pending games, so
 * they need no updating of their own.
 */
#include "services/leaderboard/DailyChallenge.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "data/Data.h"
#include "data/records/UserAuthen.h"
#include "data/records/UserBlocks.h"
#include "engine/Log.h"
#include "engine/Wait.h"
#include "game/board/MasterMode.h"
#include "runtime/Runner.h"
#include "services/analytics/Analytics.h"

namespace Fundamental {

DailyChallenge::DailyChallenge(LeaderBoardSubSystem& boards, Analytics* analytics, LeaderBoardSubSystem::Clock clock)
    : _boards(boards), _analytics(analytics), _clock(clock ? std::move(clock) : LeaderBoardSubSystem::SystemClock) {
    _boards.reportAnswered = [this](const PendingGames::Game& game, const GameServices::ReportResult& result) {
        Reported(game, result);
    };
    _boards.daily = this;
}

DailyChallenge::~DailyChallenge() {
    *_alive = false;
    // The boards must still exist here. They hold a callback and a pointer into this object, and
    // the routine's wait conditions capture it as well, so all three are cut off before the
    // members go.
    _boards.reportAnswered = nullptr;
    _boards.daily = nullptr;
    if (_routine) Libraries::Runner::StopRoutine(_routine);
}

void DailyChallenge::Load() {
    if (_loaded) return;
    // Set before reading, so an unreadable text is reported once and a later Load can't overwrite
    // a newer _day.
    _loaded = true;
    const std::string text = Data::Storage().GetString(KEY, "");
    if (text.empty()) return;
    _day = Decode(text);
    if (!_day) Engine::Log::Error("The stored daily challenge could not be read; it is asked for again");
}

void DailyChallenge::Start() {
    Load();
    if (!_routine) _routine = Libraries::Runner::StartRoutine(AskRoutine());
}

std::string DailyChallenge::PlayerId() {
    const auto account = Data::Get<Authen::UserAuthen>();
    return account ? account->playerId : std::string();
}

const DailyChallenge::Day* DailyChallenge::Today() const {
    if (!_day) return nullptr;
    // Signed in to another account (the service's address changed): that attempt is not this one's to play.
    if (const std::string player = PlayerId(); !_day->playerId.empty() && !player.empty() && _day->playerId != player)
        return nullptr;
    // An answer without the time to the next day holds for a day at most.
    const int64_t lasts = _day->answer.nextDailyInMs > 0 ? _day->answer.nextDailyInMs : DAY_MS;
    const int64_t now = _clock();
    // A clock set back keeps the day: only its end can end it.
    if (now >= _day->receivedAt && now - _day->receivedAt >= std::min(lasts, DAY_MS)) return nullptr;
    // A null result does not clear _day. Example: with nextDailyInMs at 3600000, the day is
    // current until one hour after receivedAt, while the old attempt remains known to the methods
    // that read _day directly.
    return &*_day;
}

bool DailyChallenge::IsAttempt(const std::string& gameId) const {
    // Compares with _day and not with Today(), so a game that ends after the day ran out still
    // gets its result recorded, as long as no newer day has replaced it.
    return _day && !gameId.empty() && _day->answer.gameId == gameId;
}

bool DailyChallenge::Sending() const {
    if (!_day) return false;
    // A held entry does not count as being sent; Score() skips those too.
    for (const PendingGames::Entry& entry : _boards.Pending().Entries())
        if (entry.game.gameId == _day->answer.gameId && !entry.game.held) return true;
    return false;
}

std::optional<int32_t> DailyChallenge::Score() const {
    // The order matters: the score waiting to be sent comes first, then the one reported from
    // here, and last the one the service gave, which may be older.
    if (!_day) return std::nullopt;
    for (const PendingGames::Entry& entry : _boards.Pending().Entries())
        if (entry.game.gameId == _day->answer.gameId && !entry.game.held) return entry.game.score;
    if (_day->score) return _day->score;
    return _day->answer.score;
}

DailyChallenge::Phase DailyChallenge::CurrentPhase() const {
    const Day* day = Today();
    // Without a current day, Loading means an answer is still expected, from the service or from a
    // sign-in under way; otherwise the phase is Offline.
    if (!day) return _asking || _boards.authenSubSystem.SigningIn() ? Phase::Loading : Phase::Offline;
    if (Sending()) return Phase::Sending;
    if (day->answer.played || day->refused || day->score) return Phase::Played;
    if (day->started) {
        // Begun here and neither saved nor sent: a timed game that was left
        // (or a run that ended) is over, as any timed game is.
        const auto user = Data::Get<Blocks::UserBlocks>();
        // The saved game must carry this attempt's id; a backup of some other game does not keep
        // the attempt open.
        const bool saved = user && user->backupGame && user->backupGame->gameId == day->answer.gameId;
        if (!saved) return Phase::Played;
    }
    return Phase::Open;
}

int64_t DailyChallenge::MsUntilNext() const {
    const Day* day = Today();
    if (!day) return 0;
    const int64_t lasts = day->answer.nextDailyInMs > 0 ? day->answer.nextDailyInMs : DAY_MS;
    // A clock set back before receivedAt counts as no time passed, so the countdown never shows
    // more than the full span.
    return std::max<int64_t>(0, lasts - std::max<int64_t>(0, _clock() - day->receivedAt));
}

void DailyChallenge::BeginAttempt() {
    if (!_day || _day->started) return;
    // Stored right at the start, so that quitting and starting again can't make a begun attempt
    // look untouched. Further calls for the same attempt do nothing, which keeps daily_start to
    // one event.
    _day->started = true;
    Store();
    if (_analytics) _analytics->LogEvent("daily_start", {{"mode", _day->answer.mode}});
    _changed.Invoke();
}

std::string DailyChallenge::Thousands(int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Works from the right so that earlier insertions don't shift later positions: 1234567 has 7
    // digits, a comma goes in at 4 and then at 1, giving "1,234,567".
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

std::string DailyChallenge::Duration(int64_t ms) {
    // Rounded up: "0m" only once it is time.
    const int64_t minutes = (std::max<int64_t>(0, ms) + 59'999) / 60'000;
    // Example: 60001 ms gives (60001 + 59999) / 60000 = 2, so "2m"; 3600000 ms gives 60 minutes,
    // so "1h 0m".
    if (minutes < 60) return fmt::format("{}m", minutes);
    return fmt::format("{}h {}m", minutes / 60, minutes % 60);
}

std::string DailyChallenge::DayBefore(const std::string& date) {
    if (!ScoresResponse::IsDate(date)) return {};
    using namespace std::chrono;
    const year_month_day day{year{std::stoi(date.substr(0, 4))},
                             month{static_cast<unsigned>(std::stoi(date.substr(5, 2)))},
                             std::chrono::day{static_cast<unsigned>(std::stoi(date.substr(8, 2)))}};
    if (!day.ok()) return {};
    // Going through sys_days lets the calendar handle month and year ends: the day before
    // 2024-03-01 comes out as 2024-02-29.
    const year_month_day before{sys_days{day} - days{1}};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(before.year()), static_cast<unsigned>(before.month()),
                       static_cast<unsigned>(before.day()));
}

std::string DailyChallenge::ModeName(const std::string& modeId) {
    const auto mode = Data::Find<Blocks::MasterMode>(modeId);
    return mode && !mode->Name.empty() ? mode->Name : modeId;
}

std::string DailyChallenge::RankText() const {
    if (!_day) return {};
    if (Sending()) return "rank after sending";
    // The size can lag behind the rank, so the larger of the two is shown: rank 5 with size 4
    // reads "#5 of 5".
    if (_day->answer.rank)
        return "#" + Thousands(*_day->answer.rank) + " of " +
               Thousands(std::max<int64_t>(_day->answer.size, *_day->answer.rank));
    if (_day->refused) return "no rank: the service refused this game";
    if (!Score()) return "no score today";
    if (_asking) return "asking for the rank";
    return "no rank: the game could not be verified";
}

std::string DailyChallenge::StreakText() const {
    if (!_day || _day->answer.streak <= 0) return {};
    return _day->answer.streak == 1 ? "1 day in a row" : fmt::format("{} days in a row", _day->answer.streak);
}

std::string DailyChallenge::NextText() const { return "Next daily in " + Duration(MsUntilNext()); }

std::string DailyChallenge::ResultText() const {
    if (!_day) return {};
    std::string text = "Brixo Daily " + _day->answer.date + " \u00b7 " + ModeName(_day->answer.mode);
    if (const auto score = Score()) text += " \u00b7 " + std::to_string(*score);
    if (_day->answer.rank && !Sending())
        text += " \u00b7 #" + Thousands(*_day->answer.rank) + " of " +
                Thousands(std::max<int64_t>(_day->answer.size, *_day->answer.rank));
    if (const std::string streak = StreakText(); !streak.empty()) text += " \u00b7 " + streak;
    return text;
}

bool DailyChallenge::NeedsAsking() const {
    // Either a report without a rank (_refresh) or the lack of a current day calls for a new
    // request, but not while one is out or before sign-in.
    return !_asking && _boards.authenSubSystem.Authenticated() && (_refresh || !Today());
}

Engine::Routine DailyChallenge::AskRoutine() {
    float wait = FIRST_RETRY_SECONDS;
    while (true) {
        co_await Engine::Wait::Until([this] { return NeedsAsking(); });
        _asking = true;
        // Cleared before the request goes out, so a report that sets it again while waiting leads
        // to another request afterwards.
        _refresh = false;
        _changed.Invoke();
        // Shared with the callback, which may run after this routine has been stopped and its
        // frame destroyed.
        auto answered = std::make_shared<std::optional<bool>>();
        std::weak_ptr<bool> alive = _alive;
        _boards.authenSubSystem.Services().AskDaily(
            [this, alive, answered](bool success, const std::string& why, const ScoresResponse::Daily& daily) {
                *answered = success;
                // The flag above belongs to the shared state and may be set at any time; from here
                // on members are touched, so the object must still exist.
                if (alive.expired()) return;
                if (success) Answered(daily);
                else Engine::Log::Warning("The daily challenge could not be fetched: " + why);
            });
        // The pointer stays valid during the wait because answered lives in the routine's frame.
        const auto* got = answered.get();  // a plain pointer: GCC 12 and lambdas in co_await
        co_await Engine::Wait::Until([got] { return got->has_value(); });
        _asking = false;
        _failed = !**got;
        _changed.Invoke();
        if (_failed) {
            co_await Engine::Wait::AtLeast(wait);
            // The pause doubles with each failure in a row up to LAST_RETRY_SECONDS; a success
            // puts it back to the first value.
            wait = std::min(wait * 2, LAST_RETRY_SECONDS);
        } else {
            wait = FIRST_RETRY_SECONDS;
            // A service whose day ends as it answers is not asked in a tight loop.
            co_await Engine::Wait::AtLeast(1);
        }
    }
}

void DailyChallenge::Answered(const ScoresResponse::Daily& answer) {
    Day day;
    day.answer = answer;
    day.receivedAt = _clock();
    // Ties the answer to the account signed in now, which Today() compares later.
    day.playerId = PlayerId();
    // The same attempt: what happened to it here stays known.
    if (_day && _day->answer.gameId == answer.gameId) {
        day.started = _day->started;
        day.score = _day->score;
        day.refused = _day->refused;
        // A rank the report brought stands until the service has one too.
        if (!day.answer.rank) day.answer.rank = _day->answer.rank;
    }
    _day = std::move(day);
    Store();
    _changed.Invoke();
}

void DailyChallenge::Reported(const PendingGames::Game& game, const GameServices::ReportResult& result) {
    if (!IsAttempt(game.gameId)) return;
    using Answer = GameServices::ReportAnswer;
    // Other answers leave the attempt as it was, since they don't settle whether the game counts.
    if (result.answer != Answer::Counted && result.answer != Answer::Refused) return;
    _day->score = game.score;
    _day->answer.played = true;
    _day->answer.score = game.score;
    if (result.answer == Answer::Refused) {
        _day->refused = true;
    } else if (result.daily) {
        _day->answer.rank = result.daily->rank;
        _day->answer.size = result.daily->size;
        _day->answer.streak = result.daily->streak;
    } else {
        // Counted, but without daily figures: the rank is fetched by asking for the day again.
        _refresh = true;  // the service's own view brings the rank
    }
    Store();
    if (_analytics)
        _analytics->LogEvent("daily_end", {{"mode", game.mode},
                                           {"score", game.score},
                                           {"rank", static_cast<int32_t>(_day->answer.rank.value_or(0))}});
    _changed.Invoke();
}

void DailyChallenge::Store() {
    if (!_day) return;
    // Both steps must succeed for the day to survive a restart. On failure the copy in memory
    // stays in use.
    if (!Data::Storage().SetString(KEY, Encode(*_day)) || !Data::Storage().Flush())
        Engine::Log::Warning("The daily challenge could not be stored; it is asked for again at the next start");
}

std::string DailyChallenge::Encode(const Day& day) {
    const ScoresResponse::Daily& a = day.answer;
    nlohmann::json answer{{"date", a.date},
                          {"mode", a.mode},
                          {"seed", Blocks::BrixoGame::RawData::HexOf(a.seed)},
                          {"gameId", a.gameId},
                          {"state", a.played ? "played" : "open"},
                          {"size", a.size},
                          {"streak", a.streak},
                          {"nextDailyInMs", a.nextDailyInMs}};
    if (a.score) answer["score"] = *a.score;
    answer["rank"] = a.rank ? nlohmann::json(*a.rank) : nlohmann::json();
    nlohmann::json text{{"answer", answer},
                        {"receivedAt", day.receivedAt},
                        {"started", day.started},
                        {"refused", day.refused},
                        {"playerId", day.playerId}};
    if (day.score) text["score"] = *day.score;
    // With the replace handler, invalid UTF-8 in a string is substituted; the default handler
    // would throw here.
    return text.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<DailyChallenge::Day> DailyChallenge::Decode(const std::string& text) {
    // With exceptions turned off, broken text yields a discarded value, which is not an object and
    // so ends in nullopt.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("answer")) return std::nullopt;
    // The answer is read as the service's own, with the same checks.
    const auto answer = ScoresResponse::ParseDaily(json["answer"].dump());
    if (!answer) return std::nullopt;
    Day day;
    day.answer = *answer;
    try {
        // A missing key takes its default, while a key of the wrong type throws and rejects the
        // whole record. A missing receivedAt becomes 0, which Today() treats as long expired, so
        // the day is asked for again.
        day.receivedAt = json.value("receivedAt", int64_t{0});
        day.started = json.value("started", false);
        day.refused = json.value("refused", false);
        day.playerId = json.value("playerId", std::string());
        if (const auto score = json.find("score"); score != json.end() && score->is_number_integer())
            day.score = score->get<int32_t>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return day;
}

}  // namespace Fundamental
