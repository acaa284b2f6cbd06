#include "gui/WindowMeta.h"

#include <string_view>

#include "data/TypeName.h"

namespace Fundamental::GUI {

WindowMeta::WindowMeta(const std::type_info& window, const std::type_info& group, std::string path)
    : windowType(window), groupType(group), path(std::move(path)) {
    _name = Fundamental::TypeName(window);
    // A gui base that an upper layer completes is named for its window:
    // GameWindowBase is the window "Game", LeaderBoardDialogBase "LeaderBoardDialog".
    for (const std::string_view suffix : {"WindowBase", "Base"}) {
        if (_name.size() > suffix.size() && _name.ends_with(suffix)) {
            _name.resize(_name.size() - suffix.size());
            break;
        }
    }
}

}  // namespace Fundamental::GUI
