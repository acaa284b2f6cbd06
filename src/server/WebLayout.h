#pragma once
#include <initializer_list>
#include <string>

namespace Scores {

// The frame every web page shares: the document head (language, title,
// viewport, the one stylesheet), the site header and footer. Plain HTML and
// CSS, no script: the pages read the same in any browser or none.
class WebLayout {
public:
    enum class Section { Daily, Boards, Player, None };

    // The whole page: `title` is plain text (escaped here), `main` is the
    // page's own HTML, already escaped where it holds outside text.
    static std::string Document(const std::string& title, Section current, const std::string& main);
    // The same address `/a/b` with each segment percent-encoded beyond
    // letters, digits and "-._~": safe in an href whatever a segment holds.
    static std::string Path(std::initializer_list<std::string> segments);
};

}  // namespace Scores
