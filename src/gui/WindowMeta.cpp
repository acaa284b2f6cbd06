/*
 * Derives a window's short display name from its type.
 */
#include "gui/WindowMeta.h"

#include "engine/TypeName.h"

namespace Fundamental::GUI {

WindowMeta::WindowMeta(const std::type_info& window, const std::type_info& group, std::string path)
    : windowType(window), groupType(group), path(std::move(path)) {
    _name = Engine::TypeName(window);
    // Cuts through the last "::", so "A::B::ConfirmDialog" becomes "ConfirmDialog"; a name without
    // one stays whole.
    if (const auto colon = _name.rfind("::"); colon != std::string::npos) _name.erase(0, colon + 2);
}

}  // namespace Fundamental::GUI
