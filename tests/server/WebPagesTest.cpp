/*
 * Checks the web pages from the inside out: first the escaping and number format used in the HTML,
 * then the cache for rendered pages, then whole pages fetched from a running score server. The
 * page tests fill boards through the runner or the API, fetch a path with Get and search the HTML
 * for what must or must not be there. Rendered pages are reused for a while by the server's clock,
 * so a test that changes a board after fetching its page has to move nowMs before it can see the
 * change.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "ScoreServerRunner.h"
#include "server/HtmlText.h"
#include "server/PageCache.h"
#include "server/RedisConnection.h"
#include "server/WebPages.h"

using nlohmann::json;
using Scores::HtmlText;

namespace {

TEST(HtmlTextTest, EscapesMarkupAndNeutralisesWhatHidesOrReordersText) {
    // The input is taken as plain text, so "&amp;" is escaped once more. Bytes that are not valid
    // UTF-8 are replaced one by one: the three bytes of a surrogate give three U+FFFD. The control
    // case passes its length of 5 because the text contains a zero byte, and the literal with FF
    // is split so that the following b is not read as a hex digit.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"Mira", "Mira"},
        {"<script>x=1</script>", "&lt;script&gt;x=1&lt;/script&gt;"},
        {"a\"b'c&d", "a&quot;b&#39;c&amp;d"},
        {"&amp;", "&amp;amp;"},
        {"Zoë 日本 שלום", "Zoë 日本 שלום"},                              // letters of any script stay
        {"\u202Eevil\u202C", "\uFFFDevil\uFFFD"},                        // an override and its pop
        {"a\u2066b\u2069\u200Fc\u061C", "a\uFFFDb\uFFFD\uFFFDc\uFFFD"},  // isolates, marks
        {"a\u200Bb\u2028c", "a\uFFFDb\uFFFDc"},                          // zero width, line separator
        {std::string("a\0b\nc", 5), "a\uFFFDb\uFFFDc"},                  // controls
        {"a\xFF"
         "b",
         "a\uFFFDb"},                              // not UTF-8
        {"\xC0\xAF", "\uFFFD\uFFFD"},              // an overlong '/'
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},    // a surrogate
        {"x\xE2\x82", "x\uFFFD\uFFFD"},            // cut short
        {"\xF0\x9F\x8E\xB2", "\xF0\x9F\x8E\xB2"},  // four bytes, kept
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlText::Escape(c.in), c.out) << c.in;
}

TEST(HtmlTextTest, WritesNumbersWithThousandsSeparators) {
    EXPECT_EQ(HtmlText::Number(0), "0");
    EXPECT_EQ(HtmlText::Number(999), "999");
    // The first number that needs a separator; 999 above is the last without one.
    EXPECT_EQ(HtmlText::Number(1000), "1,000");
    EXPECT_EQ(HtmlText::Number(2147483647), "2,147,483,647");
    // The sign must not count as a digit when the groups of three are formed.
    EXPECT_EQ(HtmlText::Number(-12345), "-12,345");
    // The magnitude of this value does not fit in int64_t, so it cannot simply be negated and
    // written as a positive number.
    EXPECT_EQ(HtmlText::Number(INT64_MIN), "-9,223,372,036,854,775,808");
}

TEST(PageCacheTest, AnExpiredPageIsRenderedByOneCallerWhileTheOthersGetTheOldOne) {
    // Pages stay fresh for 1000 ms and at most two are kept.
    Scores::PageCache cache(1000, 2);
    const auto page = [](const std::string& text) {
        Scores::ApiReply reply(200, nullptr);
        reply.text = text;
        return reply;
    };
    // Find gives nothing when the caller is the one who has to render, shown here as "(render)".
    // Asking is not free of effect: the caller that finds a page expired takes on the render, so
    // the order of the checks below matters.
    const auto text = [&](int64_t now) {
        const auto kept = cache.Find("/", now);
        return kept ? kept->text : "(render)";
    };
    EXPECT_EQ(text(0), "(render)");
    cache.Keep("/", page("old"), 0);
    // Kept at 0, the page is fresh through 999. The lookup at 1000 takes the render on for another
    // 1000 ms, during which others get the old text, and at 2000 the next caller is asked to
    // render.
    EXPECT_EQ(text(999), "old");
    EXPECT_EQ(text(1000), "(render)");  // the first to find it expired renders it
    EXPECT_EQ(text(1001), "old");       // the rest are not held up meanwhile
    EXPECT_EQ(text(1999), "old");
    EXPECT_EQ(text(2000), "(render)");  // a render that never came back holds nothing up for long
    cache.Keep("/", page("new"), 2000);
    EXPECT_EQ(text(2001), "new");
    EXPECT_EQ(text(500), "(render)");  // a clock set back
    // Bounded: a third page drops the expired ones, then all.
    cache.Keep("/a", page("a"), 2001);
    // Neither of the two kept pages is 1000 ms old at 2002, so dropping the expired ones frees no
    // room. Both go, and "/b" is kept alone.
    cache.Keep("/b", page("b"), 2002);
    EXPECT_EQ(text(2003), "(render)");
    EXPECT_EQ(cache.Find("/b", 2003)->text, "b");
}

struct Page {
    // Stays 0 when the request got no answer, which matches no HTTP status a test expects.
    int status = 0;
    std::string type;
    std::string cache;
    std::string body;
};

class WebPagesTest : public ::testing::Test {
protected:
    // Needs the port of the running server, so runner has to stay declared above client.
    WebPagesTest() : client("127.0.0.1", runner.port) {}

    Page Get(const std::string& path) {
        const httplib::Result result = client.Get(path.c_str());
        if (!result) return {};
        return {result->status, result->get_header_value("Content-Type"), result->get_header_value("Cache-Control"),
                result->body};
    }
    // Returns the player id, and hands out the token as well when the caller passes a place for
    // it. A failed sign-in is recorded and gives an empty id, since a fatal assertion cannot be
    // used in a function that returns a value.
    std::string SignIn(const std::string& name, std::string* token = nullptr) {
        const httplib::Result made = client.Post("/v1/players", json{{"name", name}}.dump(), "application/json");
        EXPECT_TRUE(made && made->status == 201) << name << ": " << (made ? made->body : "no answer");
        if (!made) return "";
        if (token) *token = json::parse(made->body).value("token", "");
        return json::parse(made->body).value("playerId", "");
    }
    // Writes to the store directly, past the checks a request to the server would meet.
    void Redis(const std::vector<std::string>& command) {
        Scores::RedisAddress address;
        address.socket = runner.redis.Socket();
        Scores::RedisConnection(address).Command(command);
    }
    static std::size_t Count(const std::string& text, const std::string& part) {
        std::size_t n = 0;
        // Moves on by one character after a match, so overlapping matches would count too.
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    BrixoTest::ScoreServerRunner runner;
    httplib::Client client;
};

TEST_F(WebPagesTest, ABoardPageListsTheVerifiedRowsInOrderWithEveryNameEscaped) {
    const std::string mira = SignIn("Mira");
    // Sign-in accepts this name as it is, so making it harmless is left to the page.
    const std::string hostile = SignIn("<img src=x onerror=f()>");
    const std::string hebrew = SignIn("שלום 42");
    std::string token;
    SignIn("Tomasz", &token);
    // A name stored before the rules refused bidi controls, as the store keeps it.
    const std::string old = SignIn("Old");
    Redis({"HSET", "p:" + old, "n", "\u202E<b>dlo</b>"});
    // The scores fall from 4,210 to 1,200 in the order of these calls, which is the order the rows
    // must have on the page.
    runner.PutVerified(mira, "classic", 4210, "g1");
    runner.PutVerified(hostile, "classic", 3890, "g2");
    runner.PutVerified(hebrew, "classic", 3605, "g3");
    runner.PutVerified(old, "classic", 1200, "g4");
    // A game the server never dealt: on the unverified boards, never on a page.
    const httplib::Result posted =
        client.Post("/v1/scores", httplib::Headers{{"Authorization", "Bearer " + token}},
                    json{{"mode", "classic"}, {"score", 9999}, {"gameId", "local-1"}}.dump(), "application/json");
    ASSERT_TRUE(posted && posted->status == 200) << (posted ? posted->body : "no answer");

    const Page page = Get("/boards/classic/alltime");
    ASSERT_EQ(page.status, 200) << page.body;
    EXPECT_EQ(page.type, "text/html; charset=utf-8");
    EXPECT_EQ(page.cache, "max-age=30");
    EXPECT_NE(page.body.find("<html lang=\"en\">"), std::string::npos);
    EXPECT_NE(page.body.find("<title>Classic · All time · Brixo</title>"), std::string::npos);
    EXPECT_NE(page.body.find("<th scope=\"col\" class=\"rank\">Rank</th>"), std::string::npos);
    // Each position marks one player's row, so comparing positions compares ranks. The first row
    // is found by its score, the others by their names.
    const std::size_t first = page.body.find(">4,210<");
    const std::size_t second = page.body.find("&lt;img src=x onerror=f()&gt;");
    // The bdi element keeps a right-to-left name from reordering the rank and score beside it.
    const std::size_t third = page.body.find("<bdi>שלום 42</bdi>");
    // The stored name with the override is not shown at all; "Player" and the first four
    // characters of the id stand in for it.
    const std::size_t fourth = page.body.find("<bdi>Player " + old.substr(0, 4));
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_LT(third, fourth);
    EXPECT_EQ(page.body.find("<img"), std::string::npos);
    EXPECT_EQ(page.body.find("\u202E"), std::string::npos);
    // The closing bracket matters: a search for "<b" would also find the page's own bdi elements.
    EXPECT_EQ(page.body.find("<b>"), std::string::npos);
    // Her only game here is unverified, so even 9,999 points earn no row.
    EXPECT_EQ(page.body.find("Tomasz"), std::string::npos);
    EXPECT_EQ(page.body.find("<script"), std::string::npos);
    EXPECT_EQ(Count(page.body, "<tr><td class=\"rank\">"), 4u);
    EXPECT_NE(page.body.find("href=\"/players/" + mira + "\""), std::string::npos);
}

TEST_F(WebPagesTest, ABoardPagesOnWithLinksBothWays) {
    // Scores run from 1000 down to 949, so P0 leads and P51 comes last. The players can share the
    // game id "g" because an id is counted per player.
    for (int i = 0; i < 52; ++i) runner.PutVerified(SignIn("P" + std::to_string(i)), "border", 1000 - i, "g");
    const Page top = Get("/boards/border/weekly");
    ASSERT_EQ(top.status, 200);
    EXPECT_EQ(Count(top.body, "<tr><td class=\"rank\">"), 50u);
    EXPECT_NE(top.body.find("rows 1–50 of 52"), std::string::npos);
    // start counts from 0 while ranks count from 1, so start=50 opens with rank 51.
    EXPECT_NE(top.body.find("href=\"/boards/border/weekly?start=50\""), std::string::npos);
    // The first page has nothing before it, so there is no link back.
    EXPECT_EQ(top.body.find("rel=\"prev\""), std::string::npos);

    const Page rest = Get("/boards/border/weekly?start=50");
    ASSERT_EQ(rest.status, 200);
    EXPECT_EQ(Count(rest.body, "<tr><td class=\"rank\">"), 2u);
    EXPECT_NE(rest.body.find("<td class=\"rank\">51</td>"), std::string::npos);
    EXPECT_NE(rest.body.find("<bdi>P51</bdi>"), std::string::npos);
    // The link back to the first page leaves start out instead of writing start=0.
    EXPECT_NE(rest.body.find("rel=\"prev\" href=\"/boards/border/weekly\""), std::string::npos);
    EXPECT_EQ(rest.body.find("rel=\"next\""), std::string::npos);
}

TEST_F(WebPagesTest, APlayerPageShowsTheNameTotalAndBestPerMode) {
    const std::string aiko = SignIn("Aiko & <i>co</i>");
    const std::string ravi = SignIn("Ravi");
    // Ravi leads in sudoku with 900 against 700. Aiko's 700 and 1,500 make a total of 2,200, which
    // puts her first by total though second in sudoku.
    runner.PutVerified(ravi, "sudoku", 900, "r1");
    runner.PutVerified(aiko, "sudoku", 700, "a1");
    runner.PutVerified(aiko, "bomb", 1500, "a2");

    const Page page = Get("/players/" + aiko);
    ASSERT_EQ(page.status, 200) << page.body;
    EXPECT_EQ(page.cache, "max-age=30");
    EXPECT_NE(page.body.find("<h1><bdi>Aiko &amp; &lt;i&gt;co&lt;/i&gt;</bdi></h1>"), std::string::npos);
    EXPECT_NE(page.body.find("<title>Aiko &amp; &lt;i&gt;co&lt;/i&gt; · Brixo</title>"), std::string::npos);
    EXPECT_NE(page.body.find("<dt>Total score</dt><dd>2,200</dd>"), std::string::npos);
    EXPECT_NE(page.body.find("<dd>#1 of 2</dd>"), std::string::npos);  // by total
    // The modes in the master's order; the unplayed ones left out.
    const std::size_t sudoku = page.body.find(">Sudoku</a></td><td class=\"num\">700</td><td class=\"num\">#2 of 2<");
    const std::size_t bomb = page.body.find(">Bomb</a></td><td class=\"num\">1,500</td><td class=\"num\">#1 of 1<");
    ASSERT_NE(sudoku, std::string::npos) << page.body;
    ASSERT_NE(bomb, std::string::npos) << page.body;
    EXPECT_LT(sudoku, bomb);
    // The closing cell is part of the search, so it looks for a table row and not for a link
    // elsewhere on the page.
    EXPECT_EQ(page.body.find(">Classic</a></td>"), std::string::npos);
    EXPECT_EQ(page.body.find("<i>"), std::string::npos);

    // A player without games still has a page; a 404 is kept for ids nobody has.
    const Page fresh = Get("/players/" + SignIn("Nobody Yet"));
    ASSERT_EQ(fresh.status, 200);
    EXPECT_NE(fresh.body.find("No verified games yet."), std::string::npos);
}

TEST_F(WebPagesTest, ARenderedPageIsAnsweredAgainForASecondThenRenderedAfresh) {
    runner.PutVerified(SignIn("Mira"), "bomb", 100, "m1");
    // This request renders the page and starts its lifetime, so Ravi's score, put in afterwards,
    // stays out of sight at first.
    const std::string first = Get("/boards/bomb/daily").body;
    ASSERT_NE(first.find("<bdi>Mira</bdi>"), std::string::npos);
    runner.PutVerified(SignIn("Ravi"), "bomb", 200, "r1");
    // Another query the page does not read is the same page.
    EXPECT_EQ(Get("/boards/bomb/daily?utm=x").body, first);
    // One millisecond short of the lifetime the old page is still served, and the next millisecond
    // makes it expire.
    runner.nowMs += Scores::WebPages::RENDERED_MS - 1;
    EXPECT_EQ(Get("/boards/bomb/daily").body, first);
    runner.nowMs += 1;
    EXPECT_NE(Get("/boards/bomb/daily").body.find("<bdi>Ravi</bdi>"), std::string::npos);
    // A clock set back renders afresh too, rather than keep a page for ever.
    runner.PutVerified(SignIn("Zoë"), "bomb", 300, "z1");
    // The kept page now carries a time one minute ahead of the clock. Without a fresh render it
    // would stay until the clock had caught up and its lifetime had passed.
    runner.nowMs -= 60'000;
    EXPECT_NE(Get("/boards/bomb/daily").body.find("<bdi>Zoë</bdi>"), std::string::npos);
}

TEST_F(WebPagesTest, WhatIsNoPageIsAnHtmlNotFoundThatEchoesNothingUnescaped) {
    // Covers unknown modes, periods and players, starts that are negative or not a number, and
    // paths with a part too few or too many. %3C and %3E arrive decoded as angle brackets, so a
    // page that repeated them raw would contain a tag.
    for (const std::string path : {"/boards/chess/alltime", "/boards/%3Cb%3E/daily", "/boards/classic/monthly",
                                   "/boards/classic/daily?start=-1", "/boards/classic/daily?start=x", "/boards/classic",
                                   "/players/0123456789abcdef", "/players/%3Cscript%3E", "/players/a/b"}) {
        const Page page = Get(path);
        EXPECT_EQ(page.status, 404) << path;
        EXPECT_EQ(page.type, "text/html; charset=utf-8") << path;
        EXPECT_EQ(page.body.find("<b>"), std::string::npos) << path;
        EXPECT_EQ(page.body.find("<script"), std::string::npos) << path;
    }
    // The unknown mode is repeated to the reader, but in escaped form.
    EXPECT_NE(Get("/boards/%3Cb%3E/daily").body.find("“&lt;b&gt;”"), std::string::npos);
    // Counted by page, not by each address asked for.
    const std::string metrics = Get("/metrics").body;
    // Five of the paths above have both a mode and a period, and the request just before makes
    // six. "/boards/classic" lacks the period and does not count here, just as "/players/a/b" is
    // left out of the two for players.
    EXPECT_NE(metrics.find("route=\"GET /boards/{mode}/{period}\",status=\"404\"} 6"), std::string::npos) << metrics;
    EXPECT_NE(metrics.find("route=\"GET /players/{id}\",status=\"404\"} 2"), std::string::npos) << metrics;
    // The API's own paths and answers stay JSON.
    EXPECT_EQ(Get("/v1/boards/classic/alltime").type, "application/json");
    // A path outside the pages gets the JSON answer of the API, not the HTML one.
    EXPECT_EQ(Get("/nothing").type, "application/json");
}

}  // namespace
