/*
 * Builds the frame of a web page and the paths of its links, all as plain string concatenation.
 * Document puts the escaped title, the stylesheet and the site header before the caller's HTML and
 * the footer after it. Path encodes each segment separately and then joins them, so the slashes it
 * adds are the sole separators. Neither keeps state between calls.
 */
#include "server/WebLayout.h"

#include <cstdio>

#include "server/HtmlText.h"

namespace Scores {

namespace {

// Phone first: one column that never grows wider than the screen (long
// names wrap anywhere, the tab rows wrap), a wider measure on a desktop.
// Contrast of every text and link pair is at least 4.5:1 in both schemes.
constexpr const char* STYLE = R"css(
*{box-sizing:border-box}
html{-webkit-text-size-adjust:100%;text-size-adjust:100%}
body{margin:0;font:16px/1.5 system-ui,-apple-system,"Segoe UI",Roboto,"DejaVu Sans",sans-serif;
 background:#f3f5f9;color:#1b2230}
a{color:#1a56b8}
.top{background:#1b2a4a;color:#fff;padding:.75rem 1rem;display:flex;flex-wrap:wrap;gap:.5rem 1.5rem;
 align-items:center}
.top .brand{color:#fff;font-weight:700;font-size:1.25rem;text-decoration:none;letter-spacing:.02em}
.top nav{display:flex;flex-wrap:wrap;gap:.25rem 1rem}
.top nav a{color:#dfe7ff;text-decoration:none;padding:.25rem 0}
.top nav a[aria-current]{color:#fff;border-bottom:2px solid #ffc94d}
main{max-width:46rem;margin:0 auto;padding:1rem}
h1{font-size:1.6rem;line-height:1.25;margin:.5rem 0 .25rem;overflow-wrap:anywhere}
h2{font-size:1.15rem;margin:1.5rem 0 .5rem}
.sub{margin:0 0 1rem;color:#4a5568}
.tabs{display:flex;flex-wrap:wrap;gap:.375rem;margin:0 0 .75rem;padding:0;list-style:none}
.tabs a{display:inline-block;padding:.3rem .7rem;border-radius:999px;background:#fff;border:1px solid #c9d1df;
 text-decoration:none;color:#1b2230}
.tabs a[aria-current]{background:#1a56b8;border-color:#1a56b8;color:#fff}
.panel{background:#fff;border:1px solid #dbe1ea;border-radius:.75rem;overflow:hidden}
table{width:100%;border-collapse:collapse}
caption{text-align:left;padding:.75rem 1rem;font-weight:600;border-bottom:1px solid #dbe1ea}
th,td{padding:.55rem 1rem;text-align:left;vertical-align:top}
thead th{font-size:.85rem;text-transform:uppercase;letter-spacing:.04em;color:#4a5568;
 border-bottom:1px solid #dbe1ea}
tbody tr+tr th,tbody tr+tr td{border-top:1px solid #edf0f5}
.num{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}
.rank{width:4.5rem;font-variant-numeric:tabular-nums;white-space:nowrap}
.name{overflow-wrap:anywhere;word-break:break-word}
tbody .rank{font-weight:600}
.facts{display:flex;flex-wrap:wrap;gap:.75rem;margin:0 0 1rem;padding:0}
.facts div{background:#fff;border:1px solid #dbe1ea;border-radius:.75rem;padding:.5rem 1rem;min-width:8rem}
.facts dt{font-size:.85rem;color:#4a5568}
.facts dd{margin:0;font-size:1.3rem;font-weight:700;font-variant-numeric:tabular-nums}
.empty{padding:1rem;margin:0}
.pager{display:flex;justify-content:space-between;gap:1rem;margin:.75rem 0}
footer{max-width:46rem;margin:1rem auto 2rem;padding:0 1rem;color:#4a5568;font-size:.9rem}
@media (min-width:48rem){main{padding:1.5rem 1rem}h1{font-size:2rem}}
@media (prefers-color-scheme:dark){
 body{background:#11141b;color:#e6e9ef}
 a{color:#8fb5ff}
 .sub,thead th,.facts dt,footer{color:#aab3c2}
 .tabs a,.panel,.facts div{background:#1a1f2a;border-color:#323a4a;color:#e6e9ef}
 .tabs a[aria-current]{background:#8fb5ff;border-color:#8fb5ff;color:#0d1117}
 caption,thead th{border-color:#323a4a}
 tbody tr+tr th,tbody tr+tr td{border-color:#262d3a}
}
)css";

// These are the unreserved characters of RFC 3986. The ranges are spelled out because isalnum
// depends on the locale, and a byte above 127 must count as reserved.
bool Unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Both strings go into the markup unescaped, which suits the literals Document passes; outside
// text would need escaping first. The aria-current attribute tells assistive software which page
// is open, and the stylesheet selects on it to underline the link.
std::string NavLink(const char* href, const char* text, bool current) {
    return std::string("<a href=\"") + href + "\"" + (current ? " aria-current=\"page\"" : "") + ">" + text + "</a>";
}

}  // namespace

// A slash inside a segment is encoded too, so it can't add a level: {"boards", "a/b"} becomes
// "/boards/a%2Fb". An empty segment still adds its slash.
std::string WebLayout::Path(std::initializer_list<std::string> segments) {
    std::string out;
    for (const std::string& segment : segments) {
        out += '/';
        // The byte must be unsigned: a negative char would be widened to an int with leading ones,
        // and "%02X" would print eight digits instead of two. The two UTF-8 bytes of "é" come out
        // as "%C3%A9".
        for (unsigned char c : segment) {
            if (Unreserved(c)) {
                out += static_cast<char>(c);
            } else {
                // Room for the percent sign, two digits and the terminator.
                char code[4];
                std::snprintf(code, sizeof code, "%%%02X", c);
                out += code;
            }
        }
    }
    // No segments at all means the home page.
    return out.empty() ? "/" : out;
}

// Appends the parts in document order to one string. The title is the one argument escaped here;
// main is copied as it stands, so whoever builds it must have escaped its text already.
std::string WebLayout::Document(const std::string& title, Section current, const std::string& main) {
    std::string page;
    // The extra room is for the frame around main. It merely spares reallocations: the string
    // still grows if the frame needs more.
    page.reserve(main.size() + 4096);
    page +=
        "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta name=\"color-scheme\" content=\"light dark\">\n<title>";
    page += HtmlText::Escape(title);
    page += " · Brixo</title>\n<style>";
    // The stylesheet is copied raw into the style element, so it must not contain that element's
    // closing tag.
    page += STYLE;
    page +=
        "</style>\n</head>\n<body>\n<header class=\"top\"><a class=\"brand\" href=\"/\">Brixo</a>"
        "<nav aria-label=\"Site\">";
    // At most one link is marked as current; the Player and None sections mark neither.
    page += NavLink("/", "Today’s challenge", current == Section::Daily);
    page += NavLink("/boards/classic/alltime", "Boards", current == Section::Boards);
    page += "</nav></header>\n<main>\n";
    page += main;
    page +=
        "</main>\n<footer><p>Verified games only: the server replayed every game on these boards with the "
        "game’s own rules. Times are UTC.</p></footer>\n</body>\n</html>\n";
    return page;
}

}  // namespace Scores
