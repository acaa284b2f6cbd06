#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/ApiReply.h"
#include "server/ApiRequest.h"
#include "server/DailyStore.h"
#include "server/ModeRules.h"
#include "server/NameCheck.h"
#include "server/PageCache.h"
#include "server/ScoreStore.h"

namespace Scores {

// The boards as read-only web pages, rendered here, readable without
// scripts (and served with a policy that runs none):
//   GET /                                today's daily challenge board
//   GET /daily/{date}?start=             the daily challenge board of a date
//   GET /boards/{mode}/{period}?start=   a board, a page of rows at a time
//   GET /players/{id}                    a player: name, total, best per mode, streak
// Every text a player chose is escaped (HtmlText) and set in <bdi>. Pages
// that can still change are cached 30 s; a date's board once its day and
// grace are over, a day. A rendered page is answered again for a second.
class WebPages {
public:
    using Clock = std::function<int64_t()>;  // milliseconds since 1970, UTC
    static constexpr int64_t PAGE_ROWS = 50;
    static constexpr const char* CONTENT_TYPE = "text/html; charset=utf-8";
    static constexpr const char* TODAY_CACHE = "max-age=30";
    static constexpr const char* PAST_CACHE = "max-age=86400";
    // How long a rendered page is answered from memory.
    static constexpr int64_t RENDERED_MS = 1000;

    WebPages(ScoreStore& store, DailyStore& daily, const ModeRules& rules, const NameCheck& names, Clock clock);

    // The page a GET of the path (split at '/') asks for, or none when the
    // path is no page's. Throws what the store throws when Redis fails.
    std::optional<ApiReply> Serve(const ApiRequest& request, const std::vector<std::string>& path);

private:
    std::optional<ApiReply> Render(const ApiRequest& request, const std::vector<std::string>& path);
    ApiReply Daily(const ApiRequest& request, const std::string& date);
    ApiReply Board(const ApiRequest& request, const std::string& mode, const std::string& period);
    ApiReply Player(const std::string& id);
    // The name a page shows for a stored one: the board's rule, and a
    // placeholder for a player who has none yet.
    std::string ShownName(const std::string& name, const std::string& playerId) const;
    std::string ModeName(const std::string& mode) const;

    ScoreStore& _store;
    DailyStore& _daily;
    const ModeRules& _rules;
    const NameCheck& _names;
    Clock _clock;
    PageCache _rendered{RENDERED_MS, 256};
};

}  // namespace Scores
