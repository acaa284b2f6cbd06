/*
 * Renders the public web pages: a day's challenge, a mode's board and a player. Serve picks out
 * the addresses it handles, answers from a short-lived cache of rendered pages where it can, and
 * otherwise lets Render choose between Daily, Board and Player. Those check the address, read the
 * stores, build the main HTML as a string and pass it to Html, which adds the shared frame and
 * headers. Anything that can't be shown ends in Missing, a 404 page in the same frame. Text is
 * escaped where it enters the markup, so the helpers differ in whether they take plain text or
 * finished HTML.
 */
#include "server/WebPages.h"

#include <algorithm>
#include <cctype>

#include "data/names/PlayerName.h"
#include "server/HtmlText.h"
#include "server/ScorePeriod.h"
#include "server/TokenCodec.h"
#include "server/WebLayout.h"

namespace Scores {

namespace {

using Section = WebLayout::Section;

// The order of the period tabs on a board page.
constexpr Period PERIODS[] = {Period::AllTime, Period::Weekly, Period::Daily};

// Nothing on these pages runs a script or loads anything but the page: an
// escaping mistake could still not run one.
constexpr const char* POLICY =
    "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// Every page, the 404s included, is built through here, so all carry the same security headers.
// main must already be escaped HTML, while title is plain text that the layout escapes.
ApiReply Html(int status, const std::string& title, Section section, const std::string& main, const char* cache) {
    ApiReply reply(status, nullptr);
    reply.contentType = WebPages::CONTENT_TYPE;
    reply.text = WebLayout::Document(title, section, main);
    reply.headers["Cache-Control"] = cache;
    reply.headers["Content-Security-Policy"] = POLICY;
    reply.headers["X-Content-Type-Options"] = "nosniff";
    reply.headers["Referrer-Policy"] = "same-origin";
    return reply;
}

// Both arguments are plain text and are escaped here, which lets Board quote the requested mode in
// its message. The reply gets today's cache lifetime, not a settled day's, since a missing page
// may exist later: a day that has not begun will begin.
ApiReply Missing(const std::string& title, const std::string& why) {
    return Html(404, title, Section::None,
                "<h1>" + HtmlText::Escape(title) + "</h1>\n<p class=\"sub\">" + HtmlText::Escape(why) +
                    "</p>\n<p><a href=\"/boards/classic/alltime\">See the boards</a></p>\n",
                WebPages::TODAY_CACHE);
}

const char* PeriodLabel(Period period) {
    switch (period) {
        case Period::AllTime: return "All time";
        case Period::Weekly: return "This week";
        case Period::Daily: return "Today";
    }
    // Reached just for a value outside the enumerators.
    return "";
}

// "d:2027-01-02" -> "2027-01-02": the day or week a board is of.
std::string PeriodOf(const PeriodKey& key) {
    // A suffix without a colon gives an empty string, and Board then leaves the date out of its
    // subtitle.
    const std::size_t colon = key.suffix.find(':');
    return colon == std::string::npos ? "" : key.suffix.substr(colon + 1);
}

// A decimal row index, none when absent, malformed or out of range.
std::optional<int64_t> StartOf(const ApiRequest& request) {
    const auto it = request.query.find("start");
    // Without a start parameter the page begins at row 0. The empty result is for a value that
    // can't be read, which the callers answer with a 404.
    if (it == request.query.end()) return 0;
    const std::string& text = it->second;
    // Nine digits reach 999,999,999 at most, so the conversion below can't overflow. Testing each
    // character also rejects signs and spaces, which stoll would accept.
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoll(text);
}

// Takes plain text for both the address and the label and escapes them here; escaping them
// beforehand would show entities to the reader.
std::string Tab(const std::string& href, const std::string& text, bool current) {
    return "<li><a href=\"" + HtmlText::Escape(href) + "\"" + (current ? " aria-current=\"page\"" : "") + ">" +
           HtmlText::Escape(text) + "</a></li>";
}

// The bdi element isolates the name's writing direction, so a right-to-left name doesn't reorder
// the text around it. The address uses the id, so it stays the same when the name changes.
std::string PlayerLink(const std::string& playerId, const std::string& shownName) {
    return "<a href=\"" + HtmlText::Escape(WebLayout::Path({"players", playerId})) + "\"><bdi>" +
           HtmlText::Escape(shownName) + "</bdi></a>";
}

// Row 0 is left out of the address, so the tabs and the pager link to a board's first page by the
// same address, and Serve keeps it under one key.
std::string BoardHref(const std::string& mode, Period period, int64_t start) {
    std::string href = WebLayout::Path({"boards", mode, ScorePeriod::Name(period)});
    if (start > 0) href += "?start=" + std::to_string(start);
    return href;
}

// Row 0 is left out here for the same reason as in BoardHref.
std::string DailyHref(const std::string& date, int64_t start) {
    std::string href = WebLayout::Path({"daily", date});
    if (start > 0) href += "?start=" + std::to_string(start);
    return href;
}

// "Saturday 2 January 2027" for a day since 1970-01-01 (a Thursday).
std::string LongDate(int64_t day) {
    // Day 0 was a Thursday, so the table starts there and the remainder by 7 is the index.
    static constexpr const char* WEEKDAYS[] = {"Thursday", "Friday",  "Saturday", "Sunday",
                                               "Monday",   "Tuesday", "Wednesday"};
    static constexpr const char* MONTHS[] = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
    const std::string date = DailySchedule::DateOf(day);  // "2027-01-02"
    // The fixed positions rely on a date of the form YYYY-MM-DD.
    const int month = std::stoi(date.substr(5, 2));
    const int dayOfMonth = std::stoi(date.substr(8, 2));
    // The second remainder keeps the index from 0 to 6 for days before 1970: day -1 gives -1, then
    // 6, a Wednesday. Day 20,820 leaves 2, a Saturday, which is 2 January 2027.
    return std::string(WEEKDAYS[((day % 7) + 7) % 7]) + " " + std::to_string(dayOfMonth) + " " + MONTHS[month - 1] +
           " " + date.substr(0, 4);
}

// "5 h 12 min", "1 min": how long until a moment, to the minute.
std::string Duration(int64_t ms) {
    // Rounds up to whole minutes and shows at least one, so a countdown doesn't read zero: 60,001
    // ms gives "2 min", and 18,720,000 ms is 312 minutes, "5 h 12 min".
    const int64_t minutes = std::max<int64_t>((ms + 59'999) / 60'000, 1);
    if (minutes < 60) return std::to_string(minutes) + " min";
    return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

// The rows of a board as a table: rank, player (a link to the player's
// page), score.
std::string RowsTable(const std::string& caption, const char* scoreHeading, const std::vector<RankRow>& rows,
                      int64_t size, const std::function<std::string(const RankRow&)>& shownName) {
    // The rows must not be empty, since the caption reads the first and last rank; both callers
    // test that first. size is the length of the whole board, not of this page. scoreHeading goes
    // in unescaped, so pass a literal.
    std::string table = "<table>\n<caption>" + HtmlText::Escape(caption) + ": rows " +
                        HtmlText::Number(rows.front().rank) + "–" + HtmlText::Number(rows.back().rank) + " of " +
                        HtmlText::Number(size) +
                        "</caption>\n<thead><tr><th scope=\"col\" class=\"rank\">Rank</th><th scope=\"col\">Player</th>"
                        "<th scope=\"col\" class=\"num\">" +
                        scoreHeading + "</th></tr></thead>\n<tbody>\n";
    // shownName returns plain text, which PlayerLink escapes.
    for (const RankRow& row : rows)
        table += "<tr><td class=\"rank\">" + HtmlText::Number(row.rank) + "</td><td class=\"name\">" +
                 PlayerLink(row.playerId, shownName(row)) + "</td><td class=\"num\">" + HtmlText::Number(row.score) +
                 "</td></tr>\n";
    return table + "</tbody>\n</table>";
}

// Links to the better and the lower scores, where there are any.
std::string Pager(int64_t start, int64_t size, const std::function<std::string(int64_t)>& href) {
    // Assuming pages of 50 rows on a board of 120: start 50 links back to 0 and on to 100, and
    // start 100 links back alone, as 150 is past the end. A start of 30 would go back to -20, so
    // it is raised to 0.
    const bool before = start > 0;
    const bool after = start + WebPages::PAGE_ROWS < size;
    if (!before && !after) return "";
    std::string pager = "<nav class=\"pager\" aria-label=\"Pages\">";
    // The empty span stands in for the missing link, so that the row's space-between layout keeps
    // "Lower scores" at the right edge.
    pager += before ? "<a rel=\"prev\" href=\"" +
                          HtmlText::Escape(href(std::max<int64_t>(0, start - WebPages::PAGE_ROWS))) +
                          "\">← Better scores</a>"
                    : "<span></span>";
    if (after)
        pager +=
            "<a rel=\"next\" href=\"" + HtmlText::Escape(href(start + WebPages::PAGE_ROWS)) + "\">Lower scores →</a>";
    return pager + "</nav>\n";
}

}  // namespace

WebPages::WebPages(ScoreStore& store, DailyStore& daily, const ModeRules& rules, const NameCheck& names, Clock clock)
    : _store(store), _daily(daily), _rules(rules), _names(names), _clock(std::move(clock)) {}

std::optional<ApiReply> WebPages::Serve(const ApiRequest& request, const std::vector<std::string>& path) {
    // An empty result means the address isn't one of these pages. The test comes before the cache,
    // so other addresses don't reach it. An empty path is the home page.
    if (!path.empty() && path[0] != "daily" && path[0] != "boards" && path[0] != "players") return std::nullopt;
    // Kept on top of the daily store's own pages (renewed by reports of the
    // day): a browser keeps any of these 30 s anyway, and a crowd then costs
    // neither Redis nor the names' check of fifty rows more than once a second.
    // The pages read no other query: any other makes the same page.
    std::string key = request.path;
    // The raw text of start is part of the key, as in "/daily/2027-01-02?start=50"; leaving it out
    // would serve one page of rows for another.
    if (const auto start = request.query.find("start"); start != request.query.end()) key += "?start=" + start->second;
    const int64_t now = _clock();
    if (auto kept = _rendered.Find(key, now)) return kept;
    auto page = Render(request, path);
    // Just successful pages are kept, so made-up addresses that end in a 404 take no room. The
    // time stored is the one read before rendering, so a slow render doesn't lengthen a page's
    // stay.
    if (page && page->status == 200) _rendered.Keep(key, *page, now);
    return page;
}

// Chooses the page by the first segment, then by the number of segments; a known first segment
// with the wrong count gets a 404 that explains the address form. The home page is the daily page
// of the current UTC day.
std::optional<ApiReply> WebPages::Render(const ApiRequest& request, const std::vector<std::string>& path) {
    if (path.empty()) return Daily(request, DailySchedule::DateOf(DailySchedule::DayOf(_clock())));
    if (path[0] == "daily") {
        if (path.size() == 2) return Daily(request, path[1]);
        return Missing("No such day", "A day's address is /daily/YYYY-MM-DD.");
    }
    if (path[0] == "boards") {
        if (path.size() == 3) return Board(request, path[1], path[2]);
        return Missing("No such board", "A board's address is /boards/{mode}/{alltime, weekly or daily}.");
    }
    if (path[0] == "players") {
        if (path.size() == 2) return Player(path[1]);
        return Missing("No such player", "A player's address is /players/{id}.");
    }
    // Serve has already turned away other first segments, so its calls return before this point.
    return std::nullopt;
}

// Board rows and the player page both take names from here, so the name check applies alike to
// each. An empty result from the check is replaced by a placeholder made from the id. The returned
// name is plain text that still needs escaping.
std::string WebPages::ShownName(const std::string& name, const std::string& playerId) const {
    const std::string shown = _names.Shown(name, playerId);
    return shown.empty() ? Fundamental::Authen::PlayerName::Placeholder(playerId) : shown;
}

std::string WebPages::ModeName(const std::string& mode) const {
    // The total is a board but not a mode with rules, so it is named before the rules are asked.
    if (mode == ModeRules::TOTAL_ID) return "All modes";
    const Blocks::MasterMode* rules = _rules.Rules(mode);
    // A mode with no rules or no name of its own is shown by its id.
    return rules && !rules->Name.empty() ? rules->Name : mode;
}

// Checks the date, then the start row, and asks the store last, so a malformed address costs no
// lookup. The past, present and grace-time variants of the page all follow from comparing the day
// with one clock reading.
ApiReply WebPages::Daily(const ApiRequest& request, const std::string& date) {
    const auto day = DailySchedule::ParseDate(date);
    if (!day) return Missing("No such day", "A day's address is /daily/YYYY-MM-DD.");
    const auto start = StartOf(request);
    if (!start) return Missing("No such page", "start must be a row number from 0.");
    const auto board = _daily.Board(date, *start, PAGE_ROWS);
    if (!board) return Missing("Not yet", "The daily challenge of " + date + " has not begun.");
    // Read once, so that the heading, the countdown, the day links and the cache lifetime agree
    // even when midnight passes during rendering.
    const int64_t now = _clock();
    const int64_t today = DailySchedule::DayOf(now);
    // A past day's board still takes the reports of its grace time.
    const bool settled = now >= _daily.Schedule().ClosesAt(*day);
    const std::string mode = ModeName(board->mode);

    std::string main = "<h1>" + std::string(*day == today ? "Today’s challenge" : "Daily challenge") +
                       "</h1>\n<p class=\"sub\">" + HtmlText::Escape(LongDate(*day)) + " · " + HtmlText::Escape(mode) +
                       " · " + HtmlText::Number(board->size) + (board->size == 1 ? " player" : " players") + "</p>\n";
    if (*day == today)
        main += "<p>One deal for everyone, one attempt each, played in the game. The next challenge starts in " +
                Duration(DailySchedule::StartOf(today + 1) - now) + " (00:00 UTC).</p>\n";
    main += "<nav aria-label=\"Days\"><ul class=\"tabs\">";
    main += Tab(DailyHref(DailySchedule::DateOf(*day - 1), 0), "← " + DailySchedule::DateOf(*day - 1), false);
    // A later day is linked from past days alone: from today it would lead to a board that has not
    // begun.
    if (*day < today) {
        main += Tab(DailyHref(DailySchedule::DateOf(*day + 1), 0), DailySchedule::DateOf(*day + 1) + " →", false);
        main += Tab("/", "Today", false);
    }
    main += "</ul></nav>\n<div class=\"panel\">";
    // RowsTable can't take an empty list. The messages tell apart a start past the end of the
    // board, a day still running and a day that is over.
    if (board->rows.empty()) {
        main += *start > 0      ? "<p class=\"empty\">No rows this far down the board.</p>"
                : *day == today ? "<p class=\"empty\">Nobody has finished today’s challenge yet.</p>"
                                : "<p class=\"empty\">Nobody finished this day’s challenge.</p>";
    } else {
        main += RowsTable("Daily challenge, " + date, "Score", board->rows, board->size,
                          [this](const RankRow& row) { return ShownName(row.name, row.playerId); });
    }
    main += "</div>\n";
    // Runs for an empty page too, so a visitor past the end still gets a link back towards the
    // better scores.
    main += Pager(*start, board->size, [&](int64_t at) { return DailyHref(date, at); });
    // Today, and a past day still in its grace time, get the today lifetime, because reports can
    // still change the board. Once the day has closed, the page gets the past one.
    return Html(200, (*day == today ? "Today’s challenge, " : "Daily challenge, ") + date,
                *day == today ? Section::Daily : Section::None, main, settled ? PAST_CACHE : TODAY_CACHE);
}

// Checks the mode, the period and the start row in that order before the store is read, each with
// its own 404 message.
ApiReply WebPages::Board(const ApiRequest& request, const std::string& mode, const std::string& periodName) {
    if (!_rules.HasBoard(mode)) return Missing("No such board", "There is no mode called “" + mode + "”.");
    const auto period = ScorePeriod::Parse(periodName);
    if (!period) return Missing("No such board", "A board is of alltime, weekly or daily.");
    const auto start = StartOf(request);
    if (!start) return Missing("No such page", "start must be a row number from 0.");
    const BoardPage page = _store.Board(mode, *period, *start, PAGE_ROWS);
    const std::string name = ModeName(mode);
    const std::string when = PeriodLabel(*period);
    // The date shown comes from the current clock, as the address names a kind of period and not a
    // particular day or week.
    const std::string of = PeriodOf(ScorePeriod::At(*period, _clock()));

    std::string main = "<h1>" + HtmlText::Escape(name) + "</h1>\n<p class=\"sub\">" + HtmlText::Escape(when) +
                       (of.empty() ? "" : ", " + HtmlText::Escape(of)) + " · " + HtmlText::Number(page.size) +
                       (page.size == 1 ? " player" : " players") + "</p>\n";
    main += "<nav aria-label=\"Modes\"><ul class=\"tabs\">";
    // Mode tabs keep the period and period tabs keep the mode; both go back to row 0, since a row
    // number on one board means nothing on another. The total isn't taken from this list and gets
    // its own tab after it.
    for (const std::string& m : _rules.Modes()) main += Tab(BoardHref(m, *period, 0), ModeName(m), m == mode);
    main += Tab(BoardHref(ModeRules::TOTAL_ID, *period, 0), ModeName(ModeRules::TOTAL_ID), mode == ModeRules::TOTAL_ID);
    main += "</ul></nav>\n<nav aria-label=\"Periods\"><ul class=\"tabs\">";
    for (Period p : PERIODS) main += Tab(BoardHref(mode, p, 0), PeriodLabel(p), p == *period);
    main += "</ul></nav>\n";

    main += "<div class=\"panel\">";
    if (page.rows.empty()) {
        main += *start == 0 ? "<p class=\"empty\">No verified games on this board yet.</p>"
                            : "<p class=\"empty\">No rows this far down the board.</p>";
    } else {
        // The label starts with a capital for the tabs but stands mid-sentence in the caption:
        // "All time" becomes ", all time". The cast to unsigned char is needed because tolower is
        // undefined for negative values.
        std::string lower = when;
        lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
        main += RowsTable(name + ", " + lower, mode == ModeRules::TOTAL_ID ? "Total" : "Score", page.rows, page.size,
                          [this](const RankRow& row) { return ShownName(row.name, row.playerId); });
    }
    main += "</div>\n";
    main += Pager(*start, page.size, [&](int64_t at) { return BoardHref(mode, *period, at); });
    return Html(200, name + " · " + when, Section::Boards, main, TODAY_CACHE);
}

ApiReply WebPages::Player(const std::string& id) {
    // The form of the id is checked before the store is asked. A malformed id and an unknown one
    // get the same answer.
    if (!TokenCodec::IsPlayerId(id)) return Missing("No such player", "No player has that id.");
    const auto player = _store.Player(id);
    if (!player) return Missing("No such player", "No player has that id.");
    std::vector<std::string> boards = _rules.Modes();
    // The total is asked for last, because the code below looks for it at the end of the
    // standings.
    boards.push_back(ModeRules::TOTAL_ID);
    std::vector<Standing> standings = _store.Standings(id, boards, Period::AllTime);
    std::optional<Standing> total;
    // Taking the total out leaves one standing per mode for the table. If it isn't there, the page
    // leaves out the rank by total, while the total score itself comes from the player's record.
    if (!standings.empty() && standings.back().mode == ModeRules::TOTAL_ID) {
        total = standings.back();
        standings.pop_back();
    }
    const std::string name = ShownName(player->name, id);
    std::string main = "<h1><bdi>" + HtmlText::Escape(name) + "</bdi></h1>\n<p class=\"sub\">Player " +
                       HtmlText::Escape(id) + "</p>\n<dl class=\"facts\"><div><dt>Total score</dt><dd>" +
                       HtmlText::Number(player->total) + "</dd></div>";
    if (total)
        main += "<div><dt>Rank by total</dt><dd>#" + HtmlText::Number(total->rank) + " of " +
                HtmlText::Number(total->size) + "</dd></div>";
    const DailyStanding daily = _daily.Standing(id);
    main += "<div><dt>Daily streak</dt><dd>" + HtmlText::Number(daily.streak) + (daily.streak == 1 ? " day" : " days") +
            "</dd></div>";
    // A player without a result today gets no entry here, while the streak is shown even at zero.
    if (daily.today)
        main += "<div><dt><a href=\"/\">Today’s challenge</a></dt><dd>" + HtmlText::Number(daily.today->score) + " (#" +
                HtmlText::Number(daily.today->rank) + ")</dd></div>";
    main += "</dl>\n<div class=\"panel\">";
    if (standings.empty()) {
        main += "<p class=\"empty\">No verified games yet.</p>";
    } else {
        main +=
            "<table>\n<caption>Best per mode, all time</caption>\n<thead><tr><th scope=\"col\">Mode</th>"
            "<th scope=\"col\" class=\"num\">Best</th><th scope=\"col\" class=\"num\">Rank</th></tr></thead>\n"
            "<tbody>\n";
        for (const Standing& s : standings) {
            // Turns a rank, counted from 1, into the first row of its page, so the link opens the
            // board near the player. With 50 rows a page, rank 73 gives 72 / 50 * 50 = 50 and rank
            // 50 gives 0. The division must come first, as it drops the remainder.
            const int64_t pageStart = (s.rank - 1) / PAGE_ROWS * PAGE_ROWS;
            main += "<tr><td><a href=\"" + HtmlText::Escape(BoardHref(s.mode, Period::AllTime, pageStart)) + "\">" +
                    HtmlText::Escape(ModeName(s.mode)) + "</a></td><td class=\"num\">" + HtmlText::Number(s.score) +
                    "</td><td class=\"num\">#" + HtmlText::Number(s.rank) + " of " + HtmlText::Number(s.size) +
                    "</td></tr>\n";
        }
        main += "</tbody>\n</table>";
    }
    main += "</div>\n";
    return Html(200, name, Section::Player, main, TODAY_CACHE);
}

}  // namespace Scores
